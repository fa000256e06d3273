#pragma once

#include <string>

class QMessageBox;

namespace vk2l {

// Runs box as QMessageBox::exec() does and gives what exec() gives. A box whose text would run
// off its screen (a conflict question about a hundred pairs of mods) is shown instead as a box
// of the same kind, title and buttons that fits: the text's first lines, the rest in a
// scrollable area below them, and its last line (the question) above the buttons, which stay on
// the screen. The text itself is the same, word for word.
int execFitting(QMessageBox& box);

// Runs box as exec() does with details the player may expand below its text (the mod that wins
// each file of a conflict). A text too tall for the screen keeps only its first line and its
// question above the buttons and moves the lines between into the details
// (views/long_message.h): no line of it is lost, and the box stays on the screen.
int execWithDetails(QMessageBox& box, const std::string& details);

} // namespace vk2l
