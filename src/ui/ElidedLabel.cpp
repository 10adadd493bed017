/*
 * Paints a label whose text is shortened in the middle to the inner width at each paint, while
 * text() keeps the full string.
 */
#include "ui/ElidedLabel.h"

#include <QPainter>

namespace tradorel::ui {

QString ElidedLabel::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width() - 2 * margin());
}

void ElidedLabel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event); // the frame only
    QPainter painter(this);
    painter.drawText(contentsRect().adjusted(margin(), 0, -margin(), 0),
                     static_cast<int>(alignment()), shownText());
}

} // namespace tradorel::ui
