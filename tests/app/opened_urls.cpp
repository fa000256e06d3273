/*
 * Registers the object as Qt's handler for file URLs while it lives; Qt calls open() by name, so
 * it must stay a slot.
 */
#include "opened_urls.h"

#include <QDesktopServices>

namespace vk2l::test {

OpenedUrls::OpenedUrls() { QDesktopServices::setUrlHandler("file", this, "open"); }

OpenedUrls::~OpenedUrls() { QDesktopServices::unsetUrlHandler("file"); }

void OpenedUrls::open(const QUrl& url) { urls << url.toString(); }

} // namespace vk2l::test
