#pragma once

class AutoBackupRunner;
class Clock;
class Dialogs;
class ErrorBoundary;
class EntryStore;
class MonthFiles;
class MonthSource;
class ProgramFolder;
class Registry;
class SecretStore;
class SystemActions;
class TextCodec;
class ini;
struct SelectionState;

// What the forms work with, handed to each of them by start-up (or by a test).
struct AppServices {
    const ProgramFolder &folder;
    const Clock &clock;
    const TextCodec &codec;
    const ini &settings;
    const MonthFiles &monthFiles;
    const EntryStore &entries;
    MonthSource &months;
    SelectionState &selection;
    Dialogs &dialogs;
    SystemActions &system;
    const Registry &registry;
    ErrorBoundary &boundary;
    AutoBackupRunner &autoBackup;
    SecretStore &secrets;
};
