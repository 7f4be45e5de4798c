; The Windows installer, made on Linux with makensis by the package_windows target
; (cmake/WindowsPackaging.cmake), which defines:
;   VORLIN_VERSION       the program version, e.g. 0.1.0
;   VORLIN_VERSION_FULL  the same with four numbers, e.g. 0.1.0.0
;   VORLIN_FILE_LIST     the generated list of the deploy folder's files (two macros)
;   VORLIN_OUTPUT        the installer to write
;
; A per-user install without administrator rights into %LOCALAPPDATA%\Programs\Vorlin, a
; Start-menu entry, and optionally the start with Windows (the same Run value the program's
; own option writes). The uninstaller removes exactly the files it installed and never the
; user's data folder (%LOCALAPPDATA%\Vorlin). Silent with /S; /AUTOSTART selects the start
; with Windows in a silent install.

; A 64-bit installer for a 64-bit program; it also runs where Wine has no 32-bit side.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "${VORLIN_FILE_LIST}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vorlin"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"

Name "Vorlin"
OutFile "${VORLIN_OUTPUT}"
InstallDir "$LOCALAPPDATA\Programs\Vorlin"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

; The installer's own version resource names no copyright holder.
!pragma warning disable 9100
VIProductVersion "${VORLIN_VERSION_FULL}"
VIFileVersion "${VORLIN_VERSION_FULL}"
VIAddVersionKey /LANG=1033 "ProductName" "Vorlin"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VORLIN_VERSION_FULL}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VORLIN_VERSION_FULL}"
VIAddVersionKey /LANG=1033 "FileDescription" "Vorlin Setup"

!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\Vorlin.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; A running Vorlin holds its program file: replacing or removing files under it would leave
; a mix of two versions, or half a program, behind.
!macro StopWhenVorlinRuns MESSAGE
  ${If} ${FileExists} "$INSTDIR\Vorlin.exe"
    ClearErrors
    FileOpen $0 "$INSTDIR\Vorlin.exe" a
    ${If} ${Errors}
      MessageBox MB_OK|MB_ICONSTOP "${MESSAGE}" /SD IDOK
      SetErrorLevel 2
      Quit
    ${EndIf}
    FileClose $0
  ${EndIf}
!macroend

Section "Vorlin" SectionProgram
  SectionIn RO
  !insertmacro StopWhenVorlinRuns \
    "Vorlin is running. Exit it from its tray menu, then run the setup again."
  SetOutPath "$INSTDIR"
  !insertmacro VorlinInstallFiles
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  SetOutPath "$INSTDIR"
  CreateShortCut "$SMPROGRAMS\Vorlin.lnk" "$INSTDIR\Vorlin.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Vorlin"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VORLIN_VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Vorlin.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; The program's "Run when Windows starts" writes the program path, unquoted; so does this.
Section /o "Start with Windows" SectionAutostart
  WriteRegStr HKCU "${RUN_KEY}" "Vorlin" "$INSTDIR\Vorlin.exe"
SectionEnd

LangString DESC_SectionProgram ${LANG_ENGLISH} "The program, for the current user only."
LangString DESC_SectionAutostart ${LANG_ENGLISH} "Start Vorlin when you log on to Windows."
!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} $(DESC_SectionProgram)
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionAutostart} $(DESC_SectionAutostart)
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/AUTOSTART" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${SectionAutostart} ${SF_SELECTED}
  ${EndIf}
FunctionEnd

Section "Uninstall"
  !insertmacro StopWhenVorlinRuns \
    "Vorlin is running. Exit it from its tray menu, then uninstall it again."
  !insertmacro VorlinUninstallFiles
  Delete "$INSTDIR\Uninstall.exe"
  ; Only when empty: whatever else lies there is not ours.
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Vorlin.lnk"
  ; The start with Windows would run a program that is gone; a value naming another copy
  ; (a portable one) stays.
  ReadRegStr $0 HKCU "${RUN_KEY}" "Vorlin"
  ${If} $0 == "$INSTDIR\Vorlin.exe"
  ${OrIf} $0 == '"$INSTDIR\Vorlin.exe"'
    DeleteRegValue HKCU "${RUN_KEY}" "Vorlin"
  ${EndIf}
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
