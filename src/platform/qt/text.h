// The one crossing of texts between the system (GBK) and Qt (UTF-16).
#pragma once

#include <base/encoding.h>

#include <QString>

#include <string>
#include <string_view>

namespace platform::qt {

inline QString toQt(std::string_view gbk) {
    return QString::fromStdString(base::gbkToUtf8(gbk));
}
inline std::string fromQt(const QString& text) {
    return base::utf8ToGbk(text.toStdString());
}

// Edit boxes of the forms hold "\r\n" line ends; Qt's hold "\n".
inline QString toQtLines(std::string_view gbk) {
    return toQt(gbk).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
inline std::string fromQtLines(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return fromQt(text.replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
}

} // namespace platform::qt
