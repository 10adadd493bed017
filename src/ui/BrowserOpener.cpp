#include "ui/BrowserOpener.h"

#include <QProcess>

namespace tradorel::ui {

void openInBrowser(const QUrl& url, QObject& context, std::function<void()> notOpened) {
    // xdg-open says by its exit status whether a program took the address; some browsers run in
    // it until they close, so its end is awaited, never its run. It has no parent: a program
    // that ends first must not take the browser with it.
    auto* opener = new QProcess;
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({url.toString(QUrl::FullyEncoded)});
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::finished, &context,
                     [opener, notOpened](int code, QProcess::ExitStatus status) {
                         opener->deleteLater();
                         if (status != QProcess::NormalExit || code != 0) {
                             notOpened();
                         }
                     });
    QObject::connect(opener, &QProcess::errorOccurred, &context,
                     [opener, notOpened](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             opener->deleteLater();
                             notOpened();
                         }
                     });
    opener->start();
}

} // namespace tradorel::ui
