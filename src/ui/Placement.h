#pragma once

#include <QPoint>
#include <QWidget>

namespace tradorel::ui {

// The top-left corner that centres a window of width x height on the main window's client
// area (menu bar included), counted from the main window's outer top-left corner.
inline QPoint centredOn(const QWidget& main, int width, int height) {
    const QRect frame = main.frameGeometry();
    return {frame.left() + main.width() / 2 - width / 2,
            frame.top() + main.height() / 2 - height / 2};
}

} // namespace tradorel::ui
