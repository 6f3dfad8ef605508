#pragma once

#include "support/references.h"

#include <QString>
#include <QtTest>

#include <filesystem>
#include <string>
#include <vector>

namespace references {

// A QtTest data table of every reference picture in `folder`, a row each, named by its file:
// columns "ean13", "input" and "path".
inline void addRows(const std::string& folder) {
    QTest::addColumn<bool>("ean13");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("path");
    const std::vector<Reference> found = all(folder);
    QVERIFY2(!found.empty(), ("no reference picture in " + folder).c_str());
    for (const Reference& reference : found)
        QTest::newRow(std::filesystem::path(reference.path).filename().string().c_str())
            << reference.ean13 << QString::fromStdString(reference.input)
            << QString::fromStdString(reference.path);
}

} // namespace references
