#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

namespace vk2l {

// The form's length limit of a one-line edit, kept as a Windows edit control keeps it: it limits
// what the player types, pastes or drops, never the text that the program puts in. The game's
// settings file may hold a longer number (10240, -1200), and the page must show and save it
// whole; QLineEdit's own maximum length would cut it.
//
// A change of the player's is cut to the room that is left: the characters he inserted beyond
// the limit are dropped, what he kept of the text stays, even when it alone is longer.
class TypedLengthLimit : public QValidator {
public:
    // Installs the limit on edit, which owns it.
    TypedLengthLimit(QLineEdit* edit, int maxLength);

    State validate(QString& text, int& cursor) const override;

private:
    QLineEdit* edit_;
    int maxLength_;
    QString before_; // the edit's text before the change being validated
};

} // namespace vk2l
