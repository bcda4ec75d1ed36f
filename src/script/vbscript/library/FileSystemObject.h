// Scripting.FileSystemObject for text files (only outside the safe subset): opening, creating and deleting files,
// path helpers, and the TextStream that reads and writes lines. Files are Windows-1252 text unless opened as
// Unicode (UTF-16LE), with CR LF line ends on writing.
#pragma once

#include "script/vbscript/library/BuiltinObject.h"

namespace vbs {

class FileSystemObject final : public BuiltinObject<FileSystemObject> {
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
    static const MemberTable table;
    [[nodiscard]] QString typeName() const override { return QStringLiteral("FileSystemObject"); }

private:
    friend class BuiltinObject<FileSystemObject>;
    inline Value call(Context& context, int id, Args args);
};

// Instantiated in FileSystemObject.cpp, where the member code can be inlined into the shared invoke.
extern template class BuiltinObject<FileSystemObject>;

} // namespace vbs
