#pragma once
// Whether a stage id given on the command line names a row of the stage table. Needs a runtime
// (the table is loaded through the resources).
#include <string>

// False, with the reason in error, when the table has no row for stage.
bool StageInTable(int stage, std::string& error);
