#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <filesystem>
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

// A path of this machine as Qt's dialogs return it, and back.
// On Windows paths are wide strings; elsewhere bytes, which Qt names files with as they are.
inline std::filesystem::path toPath(const QString& path)
{
#ifdef _WIN32
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdWString());
#else
    const QByteArray bytes = QFile::encodeName(path);
    return std::filesystem::path(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
#endif
}

inline QString toQt(const std::filesystem::path& path)
{
#ifdef _WIN32
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

} // namespace vk2l
