#pragma once

#include <QString>
#include <string>

namespace vk2l {

// The core keeps texts and paths as 8-bit strings of the system's code page (UTF-8 on Linux);
// Qt keeps them as QString. These two are the crossing.
inline QString toQt(const std::string& text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string fromQt(const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace vk2l
