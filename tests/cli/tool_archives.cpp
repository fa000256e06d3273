/*
 * Turns a list of entries into the shell command that packs them, writing beforehand what that
 * command reads. The two Python kinds get a generated script and return early; the others get a
 * real folder tree, which the command enters before packing. Every path and name placed in a
 * command passes through shellQuoted, since a shell parses the result.
 */
#include "tool_archives.h"

#include <algorithm>
#include <fstream>

namespace vk2l::test {

namespace fs = std::filesystem;

namespace {

std::string sevenZip()
{
    for (const char* name : {"/usr/bin/7z", "/usr/bin/7zz", "/usr/bin/7za"}) {
        if (fs::exists(name))
            return name;
    }
    return {};
}

// Inside single quotes the shell takes every character literally except the quote itself, so each
// one closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The cast matters where char is signed: byte 0xE9 would be negative and index outside digits; as
// unsigned it gives 14 and 9, so "e9".
std::string hex(const std::string& bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        out += digits[static_cast<unsigned char>(c) >> 4];
        out += digits[static_cast<unsigned char>(c) & 0x0F];
    }
    return out;
}

} // namespace

std::string toolCommand(const ToolArchive& made, const fs::path& file, const fs::path& work, std::string& missing)
{
    if (made.tool == Tool::Python || made.tool == Tool::PythonOem) {
        std::string script = "import sys, zipfile\nentries = [\n";
        // Hex carries quotes, line breaks and bytes that are not UTF-8 into the script without any
        // Python escaping.
        for (const auto& [name, contents] : made.entries)
            script += "  (bytes.fromhex('" + hex(name) + "'), bytes.fromhex('" + hex(contents) + "')),\n";
        script += "]\nout = sys.argv[1]\n";
        if (made.tool == Tool::Python) {
            script += "with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:\n"
                      "    for name, data in entries:\n"
                      "        z.writestr(name.decode('utf-8', 'surrogateescape'), data)\n";
        } else {
            // zipfile flags every name that is not ASCII; the bytes go in afterwards under
            // ASCII stand-ins of their length, in the local headers and the central directory.
            script += "stand = lambda n: bytes(b if b < 128 else 35 for b in n)\n"
                      "with zipfile.ZipFile(out, 'w') as z:\n"
                      "    for name, data in entries:\n"
                      "        z.writestr(stand(name).decode('ascii'), data)\n"
                      "raw = open(out, 'rb').read()\n"
                      "for name, data in entries:\n"
                      "    raw = raw.replace(stand(name), name)\n"
                      "open(out, 'wb').write(raw)\n";
        }
        fs::create_directories(work);
        const fs::path scriptFile = work / "make.py";
        // The temporary stream closes at the end of this statement, so the script is complete
        // before the command can run.
        std::ofstream(scriptFile, std::ios::binary) << script;
        return "python3 " + shellQuoted(scriptFile.string()) + " " + shellQuoted(file.string());
    }
    const std::string seven = sevenZip();
    if (seven.empty() && (made.tool == Tool::SevenZip || made.tool == Tool::SevenZipZip)) {
        missing = "7z is not installed (scripts/setup installs it)";
        return {};
    }
    const fs::path source = work / "source";
    // The command packs whole top folders, so a file left in one by an earlier call would slip
    // into this archive.
    fs::remove_all(source);
    std::vector<std::string> tops;
    for (const auto& [name, contents] : made.entries) {
        const fs::path path = source / fs::path(name);
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << contents;
        // "Sky/a.tex" and "Sky/b.tex" both give "Sky", passed once; a name without a slash is its
        // own top, as npos takes it whole.
        const std::string top = name.substr(0, name.find('/'));
        if (std::find(tops.begin(), tops.end(), top) == tops.end())
            tops.push_back(top);
    }
    std::string items;
    for (const std::string& top : tops)
        items += " " + shellQuoted(top);
    std::string command;
    switch (made.tool) {
    case Tool::SevenZipZip: command = seven + " a -bd -tzip " + shellQuoted(file.string()) + items + " >/dev/null"; break;
    case Tool::SevenZip: command = seven + " a -bd " + shellQuoted(file.string()) + items + " >/dev/null"; break;
    case Tool::InfoZip: command = "zip -qr " + shellQuoted(file.string()) + items; break;
    case Tool::TarPax: command = "tar --format=pax -cf " + shellQuoted(file.string()) + items; break;
    case Tool::TarGnu: command = "tar --format=gnu -cf " + shellQuoted(file.string()) + items; break;
    default: break;
    }
    // Packing from inside source keeps the work path out of the stored names; it also means a
    // relative file would be resolved against source.
    return "cd " + shellQuoted(source.string()) + " && " + command;
}

} // namespace vk2l::test
