; The per-user installer of larkpage for Windows, made by scripts/package-windows.sh, which
; defines VERSION, STAGE (the folder to install), FILES and UNFILES (the generated lists of what
; the installer puts there and the uninstaller takes away) and OUTFILE.
; The diary lives beside the program, so it installs into the user's own folder, which the user
; may write to, and needs no administrator.
; A 64-bit installer for the 64-bit program (which also runs where Wine has no 32-bit half).
Target amd64-unicode
!include "MUI2.nsh"

Name "Pagelark日記"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\larkpage"
RequestExecutionLevel user
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\larkpage"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

Section "larkpage"
  SetOutPath "$INSTDIR"
  !include "${FILES}"
  ; The starter page template is the user's once there: never replaced.
  SetOverwrite off
  File "${STAGE}\html.txt"
  SetOverwrite on
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Pagelark日記.lnk" "$INSTDIR\larkpage.exe" "" "$INSTDIR\larkpage.exe" 0
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Pagelark日記"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Takes away what the installer put there and nothing else: the diary (larkpage.ini, nikki,
; temprate, html.txt, backup, recovery files) stays, and so does the folder holding it.
Section "Uninstall"
  !include "${UNFILES}"
  Delete "$INSTDIR\larkpage.lock"
  Delete "$INSTDIR\uninstall.exe"
  Delete "$SMPROGRAMS\Pagelark日記.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  RMDir "$INSTDIR"
SectionEnd
