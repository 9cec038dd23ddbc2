#pragma once

#include <QString>

class ImageView;

// Loads a result picture by its bare name into `image`, the format chosen by the extension: from
// the working folder, or, when there is no such name there, from where it is installed: the data
// folder beside the program's own folder (`<program folder>/../share/kestrin1`), on Windows the
// program's folder itself. Only a regular file is read.
// Throws FileError, naming the bare name, when neither folder has it or it cannot be read.
void loadPicture(ImageView *image, const QString &fileName);

// The same, with the program's folder given.
void loadPicture(ImageView *image, const QString &fileName, const QString &programFolder);
