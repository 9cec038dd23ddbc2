#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class QTableWidget;

// Gives the table its face, its four titled rows and empty values, fixed in size and place.
// `faces` are the families installed, so that no missing face is matched.
void setUpEvaluationTable(QTableWidget *grid, const QStringList &faces);

// A count right-aligned in five characters, followed by `suffix` if there is one.
QString FormatCount(std::int32_t n, const QString &suffix);

// Writes the count of exercises, the correct and the false ones and the success rate.
void writeEvaluationCounts(QTableWidget *grid, std::int32_t exercises, std::int32_t correct);

// Empties every value, as at the start of a test.
void clearEvaluationTable(QTableWidget *grid);
