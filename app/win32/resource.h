#pragma once

// Resource identifiers, shared by project1.rc and the window. The controls' identifiers follow
// the form's order of its controls (TForm1::controlId).
#define IDI_PROJECT1 1
