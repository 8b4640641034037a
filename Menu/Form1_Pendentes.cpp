// Temporary body until the play command arrives; delete this file then.
#include "Form1.h"

namespace menu {

void Form1::Command1_Click() {}

} // namespace menu
