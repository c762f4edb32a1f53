/*
 * Gives a list a small fixed-pitch face and a delegate that makes every row 12 pixels high and
 * draws its text one character per cell. The delegate lets the style paint the row and its
 * selection with the text taken out. It then sets each character centred in its own box, clipped
 * to the row.
 */
#include "results/BoardLines.h"
#include "platform/AnsiCodec.h"
#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {
// Row height. sizeHint keeps the width the style asks for and replaces only the height.
constexpr int kLinePitch = 12;
constexpr int kCellWidth = 6;
// Where a line's text starts in its row.
constexpr int kLineMargin = 2;

QFont ListFont() {
    QFont font(QStringLiteral("WenQuanYi Micro Hei Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(10);
    return font;
}

class GridLines : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kLinePitch};
    }

    // The style draws the row, its selection included, without the text,
    // which then goes into its cells.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem row = option;
        initStyleOption(&row, index);
        const QString text = row.text;
        row.text.clear();
        const QStyle* style = row.widget ? row.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &row, painter, row.widget);

        painter->save();
        painter->setClipRect(row.rect);
        painter->setFont(row.font);
        const bool selected = row.state & QStyle::State_Selected;
        painter->setPen(row.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        int left = row.rect.left() + kLineMargin;
        for (QChar c : text) {
            // A character's box is its display width times 6 pixels. For "A中", "A" takes 6 pixels
            // and "中" takes 12, so they fill 2–8 and 8–20 from the row's left edge.
            const int width = AnsiCodec::DisplayWidth(c) * kCellWidth;
            painter->drawText(QRect(left, row.rect.top(), width, row.rect.height()), Qt::AlignCenter, QString(c));
            left += width;
        }
        painter->restore();
    }
};
}  // namespace

void LayOutBoardLines(QListWidget& list) {
    list.setFont(ListFont());
    // The delegate is parented to the list, so it is deleted with the list.
    list.setItemDelegate(new GridLines(&list));
}
