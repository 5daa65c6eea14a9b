// Precompiled for the areas of screens and their test programs: the common set, Qt's Gui and Widgets
// headers and the platform's forms.
#pragma once

#include "common.h"

#include <QRegularExpression>

#include <QKeyEvent>

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

#include "platform/ui/forms.h"
