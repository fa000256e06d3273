#include "app/manual_page.h"

#include "app/form_layout.h"
#include "views/window_texts.h"

#include <QCheckBox>
#include <QLabel>
#include <QTextBrowser>
#include <QUrl>

namespace vk2l {

ManualPage::ManualPage(QWidget* parent) : QWidget(parent)
{
    setObjectName("TabSheet3");

    loadOnStartBox = place<QCheckBox>(this, "ManualBox", texts::loadManualOnStartCaption, 0, 0, 225, 14);

    loadManualLink = place<QLabel>(this, "JvHTLabel1", 696, 0, 73, 16, Follow{1, 0, 1, 0});
    loadManualLink->setText(QString("<a href=\"load\" style=\"color:#0000ff; font-weight:bold; text-decoration:underline\">"
                                    "%1</a>")
                                .arg(texts::loadManualCaption));
    loadManualLink->setTextFormat(Qt::RichText);
    loadManualLink->setAttribute(Qt::WA_TranslucentBackground);
    loadManualLink->setCursor(Qt::PointingHandCursor);
    // Tab reaches the link and Enter follows it, as a click does.
    loadManualLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(loadManualLink, &QLabel::linkActivated, this, &ManualPage::loadManualClicked);

    browser = place<QTextBrowser>(this, "WebBrowser1", 0, 16, 770, 394, Follow{0, 0, 1, 1});
    // Links inside the manual stay in the page; links that leave it go to the system's browser.
    browser->setOpenLinks(true);
    browser->setOpenExternalLinks(true);
}

void ManualPage::showDocument(const QString& path)
{
    const QUrl url = QUrl::fromLocalFile(path);
    if (browser->source() == url)
        browser->reload();
    else
        browser->setSource(url);
}

} // namespace vk2l
