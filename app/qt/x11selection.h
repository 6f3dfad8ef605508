#pragma once

#include <QByteArray>

#include <optional>

// Reads the X11 CLIPBOARD (or PRIMARY) selection as UTF-8 through a connection of its own, and
// stops once it has the first line or `limit` bytes: a selection of a hundred megabytes costs
// no more than that, where Qt's clipboard holds all of it, twice over as text.
// Empty when the selection is empty or holds no text; std::nullopt when there is no X display
// or its owner does not answer.
std::optional<QByteArray> readX11Selection(bool primary, qsizetype limit);
