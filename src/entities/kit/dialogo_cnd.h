#pragma once
// The clearance-certificate dialog of a role screen's certificate list (heir of TF_DetailGrid5, the
// base save): the row's code shown, number, protocol and validity date on the list's data source.
// The rules are the list's (its dataset's events).

#include "framework/c_detail_grid5.h"

class TDataSource;

namespace tavro::entities {

class TDialogoCND : public TF_DetailGrid5 {
public:
    // formulario: the form's object name; chave: the row's code field.
    TDialogoCND(QWidget* owner, TDataSource* dsCND, const char* formulario, const char* chave);
};

}  // namespace tavro::entities
