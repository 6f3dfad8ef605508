#pragma once

// Resource and control identifiers, shared by project1.rc and the window. Controls start above
// IDOK (1) and IDCANCEL (2), which the dialog manager sends for Enter and Esc.
#define IDI_PROJECT1 1

#define IDC_RADIOGROUP1 101
#define IDC_RADIOBUTTON1 102
#define IDC_RADIOBUTTON2 103
#define IDC_EDIT1 104
#define IDC_BUTTON1 105
#define IDC_BUTTON2 106
#define IDC_BUTTON3 107
#define IDC_LABEL1 108
#define IDC_LABEL2 109
#define IDC_IMAGE1 110
// Not on the form: shows nothing, and says to screen readers what a command did.
#define IDC_ANNOUNCER 111
