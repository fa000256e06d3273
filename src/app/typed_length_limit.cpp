#include "app/typed_length_limit.h"

#include "app/text_conversion.h"
#include "views/configuration_form.h"

#include <QLineEdit>

namespace vk2l {

TypedLengthLimit::TypedLengthLimit(QLineEdit* edit, int maxLength)
    : QValidator(edit), edit_(edit), maxLength_(maxLength), before_(edit->text())
{
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
    edit->setValidator(this);
}

QValidator::State TypedLengthLimit::validate(QString& text, int& cursor) const
{
    // Setting the text from code clears the edit's modified flag, and the player's change has
    // already set it when the edit asks here; an undo back to the program's text clears it again,
    // so a loaded value comes back whole.
    if (!edit_->isModified())
        return Acceptable;

    const TypedText typed = limitTypedText(fromQt(before_), fromQt(text), static_cast<std::size_t>(maxLength_));
    if (typed.cut) {
        text = toQt(typed.text);
        // The rule counts characters; the edit's cursor counts UTF-16 units.
        qsizetype unit = 0;
        for (std::size_t k = 0; k < typed.cursor && unit < text.size(); ++k)
            unit += text[unit].isHighSurrogate() && unit + 1 < text.size() ? 2 : 1;
        cursor = static_cast<int>(unit);
    }
    return Acceptable;
}

} // namespace vk2l
