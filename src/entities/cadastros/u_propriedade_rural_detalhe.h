/*
 * Declares the edit screen for a rural property and three of its row dialogs: tenancy contract,
 * land registration and partner. Each dialog takes the data source it edits from its creator, and
 * the screen takes the owner's data source in the same way. Inside the screen a list is a chain of
 * one query, one data source, one grid and three buttons with their click handlers. The list
 * handlers belong to the screen, while the dialogs hold the input controls for one row.
 */
#pragma once
// TF_PropriedadeRuralDetalhe: one rural property of a customer, edited on the owner's query through
// the owner's data source, with its five lists (crops, plots, partners, tenancy contracts, land
// registrations), each kept in a query of its own and edited in a dialog that commits the row.

#include "entities/kit/campo_codificado.h"
#include "framework/c_detail_grid5.h"

// The classes below hold these types by pointer, so names are enough here; a source file that
// calls their methods has to include the full headers.
class QAction;
class QLabel;
class QMenu;
class QToolButton;
class TDataSet;
class TDataSource;
class TUpdateSQL;
// The crop and plot dialogs are declared by name alone, unlike the partner, tenancy and
// registration dialogs, which are defined further down.
class TF_PropriedadeRuralCulturaDetalhe;
class TF_PropriedadeRuralTalhaoDetalhe;

namespace tavro::framework {
class TDBGrid;
}
namespace tavro::ui {
class TDBCheckBox;
class TDBDateEdit;
class TDBEdit;
class TDBMemo;
class TDBNumEdit;
class TDBRadioGroup;
class TDBText;
class TPageControl;
class TTabSheet;
}  // namespace tavro::ui

class TF_PropriedadeRuralDetalheArrendatario : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_PropriedadeRuralDetalheArrendatario(QWidget* owner, TDataSource* source);
    tavro::ui::TDBEdit* DBEditRegistro = nullptr;
    tavro::ui::TDBEdit* DBEditNome = nullptr;
    tavro::ui::TDBNumEdit* DBEditValor = nullptr;
    // Not to be confused with DBEdit1 of TF_PropriedadeRuralDetalhe, which edits the property
    // itself; here leaving the field is handled by DBEdit1Exit, which works out the due date.
    tavro::ui::TDBEdit* DBEdit1 = nullptr;  // VALIDADE_CONTRATO
    tavro::ui::TDBDateEdit* DBEditVencimento = nullptr;
    // The due date: the server's day plus 12 days per unit of the term.
    virtual void DBEdit1Exit(QObject* sender);
};

class TF_PropriedadeRuralDetalheMatricula : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_PropriedadeRuralDetalheMatricula(QWidget* owner, TDataSource* source);
    tavro::ui::TDBEdit* DBEditNumero = nullptr;
    // Both areas use plain TDBEdit controls, whereas the value of a tenancy contract uses a
    // TDBNumEdit.
    tavro::ui::TDBEdit* DBEditAreaPlantada = nullptr;
    tavro::ui::TDBEdit* DBEditAreaTotal = nullptr;
};

class TF_PropriedadeRuralSocioDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_PropriedadeRuralSocioDetalhe(QWidget* owner, TDataSource* source);
    tavro::ui::TDBEdit* DBEditNome = nullptr;
    tavro::ui::TDBEdit* DBEditDocumento = nullptr;
    tavro::ui::TDBEdit* DBEditPercentual = nullptr;
};

class TF_PropriedadeRuralDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // DS_Propriedade: the owner's data source over its property query.
    TF_PropriedadeRuralDetalhe(QWidget* owner, TDataSource* DS_Propriedade);
    ~TF_PropriedadeRuralDetalhe() override;

    void FormCreate(QObject* sender) override;
    void FormDestroy(QObject* sender) override;
    void FormShow(QObject* sender) override;

    // Fifteen handlers follow, in five groups of add, modify and delete. They are virtual, so a
    // derived screen can replace one. Prefix and letter case differ between the groups
    // (btadionasocio, b_modificaArrend), so search for the exact name.
    virtual void BtAdicionaSafraClick(QObject* sender);
    virtual void BtModificaSafraClick(QObject* sender);
    virtual void BtExcluiSafraClick(QObject* sender);
    virtual void BtAdicionaTalhaoClick(QObject* sender);
    virtual void BtModificaTalhaoClick(QObject* sender);
    virtual void BtExcluiTalhaoClick(QObject* sender);
    virtual void btadionasocioClick(QObject* sender);
    virtual void btmodificasocioClick(QObject* sender);
    virtual void btexcluisocioClick(QObject* sender);
    virtual void b_AdicionaArrendClick(QObject* sender);
    virtual void b_modificaArrendClick(QObject* sender);
    virtual void b_ExcluiArrendClick(QObject* sender);
    virtual void b_AdicionaMatriculaClick(QObject* sender);
    virtual void b_ModificaMatriculaClick(QObject* sender);
    virtual void b_ExcluiMatriculaClick(QObject* sender);
    virtual void AdrockDBRadioGroup1Click(QObject* sender);
    // The CEP has its own lookup click and exit handler because it is left out of the
    // CamposCodificados table, which serves the other code fields.
    virtual void b_cepClick(QObject* sender);
    virtual void DBEdit7Exit(QObject* sender);

    // The one pointer here without a default value, so the constructor has to set it. The
    // constructor's parameter has the same name and hides this member inside the constructor body.
    TDataSource* DS_Propriedade;
    TQuery* Q_CulturaSafra = nullptr;
    TQuery* Q_Talhao = nullptr;
    TQuery* Q_Socios = nullptr;
    TQuery* Q_Arrendatario = nullptr;
    TQuery* Q_Matricula = nullptr;
    TDataSource* Ds_CulturaSafra = nullptr;
    TDataSource* DS_Talhao = nullptr;
    TDataSource* DS_Socios = nullptr;
    TDataSource* DS_Arrendatario = nullptr;
    TDataSource* DS_Matricula = nullptr;
    // Among the five lists, tenancy contracts and land registrations are the two with a TUpdateSQL
    // member.
    TUpdateSQL* Upd_Arrendatario = nullptr;
    TUpdateSQL* Upd_Matricula = nullptr;

    tavro::ui::TPageControl* PageControl1 = nullptr;
    tavro::ui::TTabSheet* TabGeral = nullptr;
    tavro::ui::TTabSheet* TabDadosTecnicos = nullptr;
    tavro::ui::TTabSheet* TabArrendatario = nullptr;
    tavro::ui::TTabSheet* TabMatriculas = nullptr;
    tavro::ui::TTabSheet* TabCultura = nullptr;
    tavro::ui::TTabSheet* TabTalhao = nullptr;
    tavro::ui::TTabSheet* TabProfissionais = nullptr;
    tavro::ui::TTabSheet* TabSocios = nullptr;

    tavro::ui::TDBEdit* DBEdit1 = nullptr;  // Propriedade Rural
    tavro::ui::TDBEdit* DBEdit7 = nullptr;  // CEP
    QToolButton* b_cep = nullptr;
    tavro::ui::TDBEdit* DBEdit6 = nullptr;  // UF
    QToolButton* b_UF = nullptr;
    tavro::ui::TDBEdit* DBEdit10 = nullptr;  // Inscrição Estadual
    tavro::ui::TDBRadioGroup* AdrockDBRadioGroup1 = nullptr;
    QLabel* LPostoColeta = nullptr;
    tavro::ui::TDBEdit* DBEdit11 = nullptr;  // Código Posto Coleta
    QToolButton* b_posto_coleta = nullptr;
    tavro::ui::TDBText* DBTextPosto = nullptr;
    tavro::ui::TDBEdit* DBEdit16 = nullptr;  // UF Cartório
    QToolButton* b_UFCartorio = nullptr;
    tavro::ui::TDBEdit* DBEdit20 = nullptr;  // Unidade Área
    QToolButton* b_UnidadeArea = nullptr;
    tavro::ui::TDBEdit* DBEdit25 = nullptr;  // Unidade Produtividade
    QToolButton* b_UnidadeProducao = nullptr;

    tavro::framework::TDBGrid* GridSafra = nullptr;
    tavro::framework::TDBGrid* GridTalhao = nullptr;
    tavro::framework::TDBGrid* GridSocios = nullptr;
    tavro::framework::TDBGrid* GridArrendatario = nullptr;
    tavro::framework::TDBGrid* GridMatricula = nullptr;
    QToolButton *BtAdicionaSafra = nullptr, *BtModificaSafra = nullptr, *BtExcluiSafra = nullptr;
    QToolButton *BtAdicionaTalhao = nullptr, *BtModificaTalhao = nullptr, *BtExcluiTalhao = nullptr;
    QToolButton *btadionasocio = nullptr, *btmodificasocio = nullptr, *btexcluisocio = nullptr;
    QToolButton *b_AdicionaArrend = nullptr, *b_modificaArrend = nullptr, *b_ExcluiArrend = nullptr;
    QToolButton *b_AdicionaMatricula = nullptr, *b_ModificaMatricula = nullptr, *b_ExcluiMatricula = nullptr;

    // The code fields of the screen but the CEP (the table its lookups and exits follow).
    std::vector<std::pair<tavro::ui::TDBEdit*, tavro::entities::TCampoCodificado>> CamposCodificados;

private:
    // Saves the property first when it is new (or, with editando, also while it is being edited).
    void gravaAntes(bool editando);
    // A double holds whole numbers exactly up to 2^53, so an id within that range passes through
    // unchanged.
    double idPropriedade() const;

    // Holds raw pointers: clearing the list or destroying it deletes none of the objects.
    QList<QObject*> m_listas;
};

// One global pointer per class, so it can reach a single instance at a time. These lines are
// declarations; each variable needs exactly one definition in a source file.
extern TF_PropriedadeRuralDetalhe* F_PropriedadeRuralDetalhe;
extern TF_PropriedadeRuralSocioDetalhe* F_PropriedadeRuralSocioDetalhe;
extern TF_PropriedadeRuralDetalheArrendatario* F_PropriedadeRuralDetalheArrendatario;
extern TF_PropriedadeRuralDetalheMatricula* F_PropriedadeRuralDetalheMatricula;
