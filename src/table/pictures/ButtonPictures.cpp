/*
 * Draws the table's button pictures as images. The bar, dialog and hold buttons all go through one
 * rounded-caption painter, and the claim buttons have their own tall oval shape. Each drawing
 * function takes an entry number: the low part of the number picks the state and so the ButtonLook
 * colours, and the rest picks the caption. Entries outside a function's range give a null image.
 * The size functions give the canvas size for each entry, so a picture and its size must be asked
 * for with the same entry.
 */
#include "table/pictures/ButtonPictures.h"
#include "table/pictures/PictureKit.h"
#include <QStringList>

namespace {
// Top and bottom are the ends of the vertical face gradient; border is the 1 or 2 pixel pen; text
// and outline colour the caption.
struct ButtonLook {
    QColor top, bottom, border, text, outline;
};

const ButtonLook Normal{{70, 120, 160}, {20, 55, 95}, {190, 160, 80}, {255, 230, 140}, {10, 30, 60}};
const ButtonLook Highlighted{{255, 220, 110}, {220, 140, 30}, {255, 250, 210}, {130, 20, 10}, {255, 245, 200}};
// The button row lights up with a bright red face under the same letters; the
// send button is red itself and turns a quiet violet instead.
const ButtonLook RowLit{{255, 85, 60}, {215, 20, 15}, Normal.border, Normal.text, Normal.outline};
const ButtonLook Send{{225, 45, 35}, {150, 15, 10}, {250, 210, 90}, {255, 235, 40}, {90, 0, 0}};
const ButtonLook SendLit{{175, 160, 190}, {120, 108, 138}, {225, 220, 235}, {248, 245, 255}, {70, 60, 90}};

// The corner radius is 30% of the height, so a 31-pixel button gets corners of 9.3. The caption is
// kept 10% of the width and 16% of the height away from the edges.
QImage DrawCaptionButton(QSize size, const QString& caption, const ButtonLook& look) {
    const int width = size.width(), height = size.height();
    QImage canvas = NewCanvas(size);
    QPainter painter;
    BeginPainting(painter, canvas);
    // The half-pixel inset centres the 1-pixel border on whole pixels, so it lands inside the
    // canvas.
    const QRectF box(0.5, 0.5, width - 1, height - 1);
    const double round = height * 0.3;
    painter.setPen(QPen(look.border, 1));
    painter.setBrush(VerticalGradient(box, look.top, look.bottom));
    painter.drawRoundedRect(box, round, round);
    // a soft shine over the upper half
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 45));
    // Cutting half the box height off the bottom limits the white shine to the upper half, with
    // rounding at half the face's radius.
    painter.drawRoundedRect(box.adjusted(2, 1.5, -2, -box.height() / 2), round / 2, round / 2);
    const QRectF text = box.adjusted(width * 0.1, height * 0.16, -width * 0.1, -height * 0.16);
    // The outline width scales with the height and never drops below 0.6: 24 pixels give 0.8 and
    // 31 give about 1.03.
    DrawOutlinedText(painter, text, caption, look.text, look.outline, std::max(0.6, height / 30.0));
    return canvas;
}
}  // namespace

QString BarButtonWord(int entry) {
    static const QStringList words{QStringLiteral("发送"), QStringLiteral("聊天"), QStringLiteral("开始"),
                                   QStringLiteral("继续"), QStringLiteral("设置"), QStringLiteral("隐藏"),
                                   QStringLiteral("战绩"), QStringLiteral("历史"), QStringLiteral("规则"),
                                   QStringLiteral("退出")};
    // Two entries share each word, so entries 6 and 7 both give words[3]. Out-of-range entries
    // give an empty string.
    return entry >= 0 && entry < 20 ? words[entry / 2] : QString();
}

QImage DrawBarButton(int entry, bool smallScreen) {
    if (entry < 0 || entry >= 20) return {};
    const bool lit = entry % 2;
    // Odd entries are lit. Entries 0 and 1 use the send looks, and every other entry uses the row
    // looks, so entry 5 draws with RowLit.
    const ButtonLook& look = entry < 2 ? (lit ? SendLit : Send) : lit ? RowLit : Normal;
    return DrawCaptionButton(BarButtonSize(entry, smallScreen), BarButtonWord(entry), look);
}

QSize BarButtonSize(int entry, bool smallScreen) {
    // The send button keeps its picture on the small screen; the others are
    // drawn smaller there.
    if (entry < 2) return {48, 30};
    // Only entries 2 and above shrink on the small screen.
    return smallScreen ? QSize(43, 24) : QSize(55, 31);
}

QImage DrawClaimButton(int entry) {
    static const QString words = QStringLiteral("吃碰杠胡过");
    if (entry < 0 || entry >= 15) return {};
    // The remainder picks the state and the quotient picks the character. Entry 7 is state 1
    // (offered) with character 2.
    const int state = entry % 3;
    static const ButtonLook looks[3] = {
        {{200, 200, 200}, {130, 130, 130}, {100, 100, 100}, {235, 235, 235}, {110, 110, 110}},  // idle, greyed
        {{230, 60, 40}, {140, 15, 10}, {250, 210, 90}, {255, 225, 80}, {90, 0, 0}},            // offered
        {{255, 230, 120}, {240, 120, 20}, {255, 255, 220}, {170, 10, 10}, {255, 250, 210}},     // highlighted
    };
    const ButtonLook& look = looks[state];
    QImage canvas = NewCanvas(ClaimButtonSize);
    QPainter painter;
    BeginPainting(painter, canvas);
    // The box is inset one pixel inside the 50 × 71 canvas, so the 2-pixel border pen stays within
    // it.
    const QRectF box(1, 1, 48, 69);
    painter.setPen(QPen(look.border, 2));
    painter.setBrush(VerticalGradient(box, look.top, look.bottom));
    painter.drawRoundedRect(box, 12, 12);
    painter.setPen(QPen(look.border, 1));
    // The glass disc behind the character is half as opaque on idle buttons.
    painter.setBrush(QColor(255, 255, 255, state == 0 ? 30 : 60));
    painter.drawEllipse(QRectF(5, 14, 40, 40));
    DrawOutlinedText(painter, QRectF(5, 14, 40, 40), words.mid(entry / 3, 1), look.text, look.outline, 1.5);
    return canvas;
}

QImage DrawDialogButton(int entry) {
    static const QStringList captions{QStringLiteral("确定"), QStringLiteral("确定"), QStringLiteral("取消"),
                                      QStringLiteral("取消"), QStringLiteral("关闭"), QStringLiteral("开启"),
                                      QStringLiteral("普通话"), QStringLiteral("方言")};
    if (entry < 0 || entry >= 8) return {};
    // OK and Cancel have a highlighted twin; of the switches the one that is on is highlighted.
    const ButtonLook& look = (entry < 4 ? entry % 2 : entry == 5) ? Highlighted : Normal;
    return DrawCaptionButton(DialogButtonSize(entry), captions[entry], look);
}

QSize DialogButtonSize(int entry) {
    // OK and Cancel are 70 × 29; the switches and dialects 64 × 26.
    return entry < 4 ? QSize(70, 29) : QSize(64, 26);
}

QImage DrawHoldButton(int entry) {
    static const QStringList captions{QStringLiteral("扣牌"), QStringLiteral("不扣")};
    if (entry < 0 || entry >= 4) return {};
    // Entry 3 draws the second caption, highlighted.
    return DrawCaptionButton(HoldButtonSize, captions[entry / 2], entry % 2 ? Highlighted : Normal);
}
