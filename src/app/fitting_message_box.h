#pragma once

class QMessageBox;

namespace vk2l {

// Runs box as QMessageBox::exec() does and gives what exec() gives. A box whose text would run
// off its screen (a conflict question about a hundred pairs of mods) is shown instead as a box
// of the same kind, title and buttons that fits: the text's first lines, the rest in a
// scrollable area below them, and its last line (the question) above the buttons, which stay on
// the screen. The text itself is the same, word for word.
int execFitting(QMessageBox& box);

} // namespace vk2l
