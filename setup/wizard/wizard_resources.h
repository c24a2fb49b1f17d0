// The program's resources: the nine dialog templates (font 8-point
// "MS Shell Dlg"; exterior pages 317x194 dialog units, interior 317x143;
// no control carries a text of its own), string AFX_IDS_APP_TITLE and the
// program's icon.  Registered once when the program starts.
#pragma once

void RegisterWizardResources();
