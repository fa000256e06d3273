#pragma once

#include <QStyledItemDelegate>

namespace vk2l {

// Draws the mod list's rows, the losing mods' (marked with losingRole) grey and in italics in a
// grey that stays readable on the list's background and on the selection's, in whichever colour
// group the list is drawn.
class LosingRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int losingRole = Qt::UserRole + 1;

    // What a row is drawn with: the tests read the colours from it.
    QStyleOptionViewItem rowOption(const QStyleOptionViewItem& viewOption, const QModelIndex& index) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace vk2l
