#pragma once

#include <QRandomGenerator>
#include <QtGlobal>

// The seed of a test's pseudo-random inputs: PROJECT1_SEED when set, to replay a failure, otherwise
// a fresh one each run, so that every run tries new inputs. Tests print it with their results.
inline quint32 testSeed() {
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("PROJECT1_SEED").toUInt(&ok);
    return ok ? seed : QRandomGenerator::system()->generate();
}
