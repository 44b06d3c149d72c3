// The box on screen, for the robot's inspector: null while none is open.
#pragma once

#include <QDialog>

QDialog* OpenBoxDialog();
