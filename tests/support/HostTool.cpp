// A host program the tests under Wine start as a Windows program (pdftotext.exe, pdffonts.exe:
// copies of this one, named for the tool). Wine starts a program that is not a Windows one
// (scripts/windows/host-tool, which runs the host's tool of that name) with no process handle
// to wait on or pipes to read, so that script writes the tool's output and exit code to files
// that this one waits for and hands on as its own, as the tool itself would.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::wstring environment(const wchar_t *name)
{
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return {};
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), size));
    return value;
}

// The command line after the program's own name, as it was given.
std::wstring argumentsGiven()
{
    const wchar_t *line = GetCommandLineW();
    if (*line == L'"') {
        ++line;
        while (*line && *line != L'"')
            ++line;
        if (*line)
            ++line;
    } else {
        while (*line && *line != L' ' && *line != L'\t')
            ++line;
    }
    return line;
}

bool exists(const std::wstring &path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Hands a file's bytes on to one of this program's own outputs.
void copyTo(const std::wstring &path, DWORD output)
{
    const HANDLE file = CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const HANDLE out = GetStdHandle(output);
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) {
        DWORD written = 0;
        WriteFile(out, buffer, read, &written, nullptr);
    }
    CloseHandle(file);
}

int fail(const char *text)
{
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, DWORD(strlen(text)), &written, nullptr);
    return 127;
}

} // namespace

int main()
{
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring tool(self, length);
    tool = tool.substr(tool.find_last_of(L"\\/") + 1);
    if (const size_t dot = tool.rfind(L'.'); dot != std::wstring::npos)
        tool.resize(dot);
    const std::wstring script = environment(L"LARKPAGE_HOST_TOOL");
    if (script.empty())
        return fail("host tool: LARKPAGE_HOST_TOOL is not set\n");

    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring base = std::wstring(folder) + L"larkpage-hosttool-"
        + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount64());
    const std::wstring out = base + L".out";
    const std::wstring err = base + L".err";
    const std::wstring done = base + L".done";

    std::wstring command = L"\"" + script + L"\" " + tool + L" \"" + out + L"\" \"" + err + L"\" \""
        + done + L"\"" + argumentsGiven();
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    if (!CreateProcessW(script.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
            nullptr, &startup, &process))
        return fail("host tool: the host script did not start\n");
    if (process.hProcess)
        CloseHandle(process.hProcess);
    if (process.hThread)
        CloseHandle(process.hThread);

    // The script writes the exit code last, once the outputs are whole.
    for (int waited = 0; !exists(done); waited += 20) {
        if (waited > 120000)
            return fail("host tool: no answer from the host script\n");
        Sleep(20);
    }
    copyTo(out, STD_OUTPUT_HANDLE);
    copyTo(err, STD_ERROR_HANDLE);
    int code = 127;
    const HANDLE file = CreateFileW(
        done.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        char text[16] = {};
        DWORD read = 0;
        if (ReadFile(file, text, sizeof text - 1, &read, nullptr))
            code = atoi(text);
        CloseHandle(file);
    }
    DeleteFileW(out.c_str());
    DeleteFileW(err.c_str());
    DeleteFileW(done.c_str());
    return code;
}
