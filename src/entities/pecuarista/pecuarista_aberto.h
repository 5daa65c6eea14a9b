#pragma once
// What the rancher screen's dialogs reach of the rancher screen that opened them, without its
// class.

class QWidget;
class TDataSource;

namespace tavro::entities::pecuarista {

// The source of the documents list of the rancher screen dono; raises when dono is not a rancher
// screen.
TDataSource* FonteDocumentos(QWidget* dono);

}  // namespace tavro::entities::pecuarista
