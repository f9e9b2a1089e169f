#pragma once

class Dialogs;
class JetReader;
class MonthFiles;

// Start-up's conversion of the Windows edition's month files: when nikki/ holds any Jet file,
// all of them are converted before the main window opens, under a progress dialog that counts
// the months done; the files that could not be converted are named in one message afterwards.
// A month file unchanged since an earlier start found it to be no Jet file is not opened again.
namespace JetStartupConversion {

void run(const MonthFiles &files, const JetReader &reader, Dialogs &dialogs);

} // namespace JetStartupConversion
