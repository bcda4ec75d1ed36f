// Scripting.FileSystemObject for text files (only outside the safe subset): opening, creating and deleting files,
// path helpers, and the TextStream that reads and writes lines. Files are Windows-1252 text unless opened as
// Unicode (UTF-16LE), with CR LF line ends on writing.
#pragma once

#include "script/vbscript/runtime/Value.h"

namespace vbs {

class FileSystemObject final : public Object {
public:
    enum Member : int {
        OpenTextFile,
        CreateTextFile,
        FileExists,
        FolderExists,
        GetFileName,
        GetParentFolderName,
        BuildPath,
        DeleteFile,
    };
    [[nodiscard]] QString typeName() const override { return QStringLiteral("FileSystemObject"); }
    [[nodiscard]] int memberId(const QString& lowerName) const override;
    Value invoke(Context& context, int id, Args args) override;
};

} // namespace vbs
