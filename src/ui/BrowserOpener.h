#pragma once

#include <QObject>
#include <QUrl>
#include <functional>

namespace tradorel::ui {

// Opens `url` in the desktop's web browser (xdg-open) without waiting for it. When no browser
// could open it (xdg-open missing, or ending in failure), `notOpened` runs on the window thread,
// unless `context` is gone by then. A browser still running when the program ends is left
// running.
void openInBrowser(const QUrl& url, QObject& context, std::function<void()> notOpened);

} // namespace tradorel::ui
