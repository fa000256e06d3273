#include "app/manual_page.h"

#include "app/form_layout.h"

#include <QCheckBox>
#include <QLabel>
#include <QTextBrowser>
#include <QUrl>

namespace vk2l {

ManualPage::ManualPage(QWidget* parent) : QWidget(parent)
{
    setObjectName("TabSheet3");

    ManualBox = place<QCheckBox>(this, "ManualBox", "Load manual on program start", 0, 0, 225, 14);

    JvHTLabel1 = place<QLabel>(this, "JvHTLabel1", 696, 0, 73, 16);
    JvHTLabel1->setText("<a href=\"load\" style=\"color:#0000ff; font-weight:bold; text-decoration:underline\">"
                        "Load manual</a>");
    JvHTLabel1->setTextFormat(Qt::RichText);
    JvHTLabel1->setAttribute(Qt::WA_TranslucentBackground);
    JvHTLabel1->setCursor(Qt::PointingHandCursor);
    connect(JvHTLabel1, &QLabel::linkActivated, this, &ManualPage::loadManualClicked);

    WebBrowser1 = place<QTextBrowser>(this, "WebBrowser1", 0, 16, 770, 394);
    // Links inside the manual stay in the page; links that leave it go to the system's browser.
    WebBrowser1->setOpenLinks(true);
    WebBrowser1->setOpenExternalLinks(true);
}

void ManualPage::showDocument(const QString& path)
{
    const QUrl url = QUrl::fromLocalFile(path);
    if (WebBrowser1->source() == url)
        WebBrowser1->reload();
    else
        WebBrowser1->setSource(url);
}

} // namespace vk2l
