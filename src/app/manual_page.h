#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QTextBrowser;

namespace vk2l {

// The third page, "Manual": the launcher's HTML manual, loaded on demand.
class ManualPage : public QWidget {
    Q_OBJECT
public:
    explicit ManualPage(QWidget* parent = nullptr);

    // Loads the manual, or loads it again when it is shown already (a click always reloads).
    void showDocument(const QString& path);

    QCheckBox* loadOnStartBox;      // "Load manual on program start"
    QLabel* loadManualLink;        // "Load manual", drawn as a link
    QTextBrowser* browser; // local HTML with its links and pictures; never touches the network

signals:
    void loadManualClicked();
};

} // namespace vk2l
