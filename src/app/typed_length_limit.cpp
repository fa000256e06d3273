#include "app/typed_length_limit.h"

#include <QLineEdit>

#include <algorithm>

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

    // The change kept a run of the old text at each end and put something new between them.
    const qsizetype common = std::min(before_.size(), text.size());
    qsizetype head = 0;
    while (head < common && before_[head] == text[head])
        ++head;
    qsizetype tail = 0;
    while (tail < common - head && before_[before_.size() - 1 - tail] == text[text.size() - 1 - tail])
        ++tail;
    const qsizetype kept = head + tail;
    const qsizetype room = std::max<qsizetype>(0, maxLength_ - kept);
    if (text.size() - kept > room) {
        text = text.left(head + room) + text.right(tail);
        cursor = static_cast<int>(head + room);
    }
    return Acceptable;
}

} // namespace vk2l
