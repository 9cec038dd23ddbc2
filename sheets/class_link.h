#pragma once

#include "triangle/exercise_sequence.h"

#include <QString>

// The address `tools/serve` gives the page at.
inline constexpr char DefaultPageAddress[] = "http://127.0.0.1:8000/kestrin1.html";

// The query that opens the page on form `form` of a set: "types=3,4&code=K7Q2M&form=B".
QString classLinkQuery(const TypeSelection &types, const QString &code, int form);

// The whole link: the page's address as the teacher typed it (the page's name added to a folder's
// address), then the query. Empty for an address that is not one.
QString classLink(const QString &address, const QString &query);
