// Temporary bodies until the play, import, export and delete commands arrive; delete this file then.
#include "Form1.h"

namespace menu {

void Form1::Command1_Click() {}
void Form1::Command4_Click() {}
void Form1::Command5_Click() {}
void Form1::Command6_Click() {}

} // namespace menu
