// The program's resources: the nine dialog templates (font 8-point
// "MS Shell Dlg"; exterior pages 317x194 dialog units, interior 317x143;
// no control carries a text of its own), string AFX_IDS_APP_TITLE, the
// program's icon and its manifest (common controls version 6, execution
// level requireAdministrator, Windows Vista to 8).  Handed to the loader as
// the program module's resources when the program starts, as a resource
// compiler would have put them into its file.
#pragma once

void RegisterWizardResources();
