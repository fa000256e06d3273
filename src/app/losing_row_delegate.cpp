/*
 * Changes how marked rows look by editing their style option before the base delegate paints with
 * it. rowOption runs the same step on a copy, so it returns the font and colours that painting
 * uses.
 */
#include "app/losing_row_delegate.h"

#include "views/text_contrast.h"

namespace vk2l {

namespace {

Rgb rgb(const QColor& colour) { return {colour.red(), colour.green(), colour.blue()}; }
QColor qtColour(Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

} // namespace

QStyleOptionViewItem LosingRowDelegate::rowOption(const QStyleOptionViewItem& viewOption, const QModelIndex& index) const
{
    QStyleOptionViewItem option = viewOption;
    initStyleOption(&option, index);
    return option;
}

void LosingRowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // Runs first, because the base fills in the item's own font and colours and would overwrite
    // those set below.
    QStyledItemDelegate::initStyleOption(option, index);
    if (!index.data(losingRole).toBool())
        return;
    option->font.setItalic(true);
    // The style's own grey, for text that is not to be chosen; made readable where it is drawn.
    const QColor grey = option->palette.color(QPalette::Disabled, QPalette::Text);
    // Each group can have its own background, so the grey is fitted to each one separately.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const bool selected = option->state.testFlag(QStyle::State_Selected);
        const QColor background = option->palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
        const QColor text = qtColour(readableOn(rgb(background), rgb(grey)));
        option->palette.setColor(group, QPalette::Text, text);
        // Same colour for both roles, since the background above already depends on the selection.
        option->palette.setColor(group, QPalette::HighlightedText, text);
    }
}

} // namespace vk2l
