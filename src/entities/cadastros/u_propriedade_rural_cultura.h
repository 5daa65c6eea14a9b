#pragma once
// The crop and plot dialogs of the rural property: one row of its crop or plot list, each code
// field with its lookup and description.

#include "entities/kit/campo_codificado.h"
#include "framework/c_detail_grid5.h"

class QToolButton;
class TDataSource;

namespace tavro::ui {
class TDBEdit;
class TDBRadioGroup;
class TDBText;
}  // namespace tavro::ui

// A code edit, its button and its description text on a dialog.
struct TControleCodificado {
    tavro::ui::TDBEdit* Edit = nullptr;
    QToolButton* Botao = nullptr;
    tavro::ui::TDBText* Descricao = nullptr;
};

class TF_PropriedadeRuralCulturaDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_PropriedadeRuralCulturaDetalhe(QWidget* owner, TDataSource* source);

    tavro::ui::TDBEdit* DBEdit6 = nullptr;  // Cultura
    QToolButton* b_Cultura = nullptr;
    tavro::ui::TDBEdit* DBEdit7 = nullptr;  // Variedade
    QToolButton* b_variedade = nullptr;
    tavro::ui::TDBRadioGroup* RgPlantio = nullptr;
    tavro::ui::TDBEdit* DBEditArea = nullptr;
    tavro::ui::TDBEdit* DBEdit3 = nullptr;  // Unidade Plantio
    QToolButton* b_UnidadePlantio = nullptr;
    tavro::ui::TDBEdit* DBEditProdutividade = nullptr;
    tavro::ui::TDBEdit* DBEdit5 = nullptr;  // Unidade Produtividade
    QToolButton* b_UnidadeProdutividade = nullptr;
};

class TF_PropriedadeRuralTalhaoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_PropriedadeRuralTalhaoDetalhe(QWidget* owner, TDataSource* source);

    tavro::ui::TDBEdit* DBEditNome = nullptr;
    tavro::ui::TDBEdit* DBEditArea = nullptr;
    tavro::ui::TDBEdit* DBEdit3 = nullptr;  // Unidade Área
    QToolButton* b_UnidadeArea = nullptr;
    tavro::ui::TDBEdit* DBEditCoordenada = nullptr;
    tavro::ui::TDBEdit* DBEdit10 = nullptr;  // Cultura Anterior
    QToolButton* b_CulturaAnterior = nullptr;
    tavro::ui::TDBEdit* DBEdit12 = nullptr;  // Cultura Atual
    QToolButton* b_CulturaAtual = nullptr;
    tavro::ui::TDBEdit* DBEdit6 = nullptr;  // Variedade Anterior
    QToolButton* b_VariedadeAnterior = nullptr;
    tavro::ui::TDBEdit* DBEdit8 = nullptr;  // Variedade Atual
    QToolButton* b_VariedadeAtual = nullptr;
};

// The code fields of the two dialogs (lookup statement, description lookup), by code field.
tavro::entities::TCampoCodificado CampoCultura(const QString& codigo, const QString& descricao);
tavro::entities::TCampoCodificado CampoVariedade(const QString& codigo, const QString& descricao);
tavro::entities::TCampoCodificado CampoUnidade(const QString& codigo, const QString& descricao);

extern TF_PropriedadeRuralCulturaDetalhe* F_PropriedadeRuralCulturaDetalhe;
extern TF_PropriedadeRuralTalhaoDetalhe* F_PropriedadeRuralTalhaoDetalhe;
