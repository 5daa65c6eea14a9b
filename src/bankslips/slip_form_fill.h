#pragma once
// Filling of the slip forms from a title.

#include "bankslips/model.h"
#include "bankslips/slip_form.h"

// The form a title prints on: the unregistered form for bank 399 with CobrancaRegistrada 0, the
// forms of banks 104 and 021, otherwise the general form.
SlipFormKind FormularioDoTitulo(const TgbTitulo& ATitulo);

// Fills the form (of any kind) from the title; raises EBoleto for an empty or zero our number and
// passes on the failures of the bar code. Returns the instruction lines of the slip.
QStringList PreencherBoleto(TgbTitulo& ATitulo, SlipForm& AForm);
