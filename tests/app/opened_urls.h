#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace vk2l::test {

// Stands in for the desktop's file manager while it lives: every folder the window asks the
// desktop to open is recorded here instead of opened.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    OpenedUrls();
    ~OpenedUrls() override;

    QStringList urls;

public slots:
    void open(const QUrl& url);
};

} // namespace vk2l::test
