#pragma once

#include "support/tables.h"

#include <QList>
#include <QString>
#include <QStringList>

// The shared tables' columns as the Qt types that QtTest rows hold.
namespace tables {

inline QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline QStringList qStrings(const std::vector<std::string_view>& texts) {
    QStringList result;
    for (std::string_view text : texts)
        result << qs(text);
    return result;
}

inline QList<int> qInts(const std::vector<int>& values) {
    return QList<int>(values.begin(), values.end());
}

} // namespace tables
