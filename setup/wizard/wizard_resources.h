// The program's resources: the nine dialog templates (font 8-point
// "MS Shell Dlg"; exterior pages 317x194 dialog units, interior 317x143;
// no control carries a text of its own), string AFX_IDS_APP_TITLE and the
// program's icon.  Handed to the loader as the program module's resources
// when the program starts, as a resource compiler would have put them into
// its file.
#pragma once

void RegisterWizardResources();
