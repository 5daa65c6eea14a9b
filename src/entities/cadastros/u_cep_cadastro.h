#pragma once
// TF_CepCadastro: the hand-kept postal codes of TAVRO_FIN.CEP, their detail and the printed list.

#include "entities/kit/campo_codificado.h"
#include "framework/c_detail_grid2.h"
#include "framework/c_entry_grid2.h"
#include "framework/u_relatorio_default.h"

class QToolButton;
class TDataSet;
class TDataSource;
class TUpdateSQL;

namespace tavro::framework {
class TDBGrid;
}
namespace tavro::ui {
class TDBEdit;
class TDBText;
}  // namespace tavro::ui

class TF_CepCadastroDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_CepCadastroDetalhe(QWidget* owner, TDataSource* source);

    tavro::ui::TDBEdit* DBEdit1 = nullptr;
    tavro::ui::TDBEdit* DBEdit2 = nullptr;
    tavro::ui::TDBEdit* DBEdit3 = nullptr;
    QToolButton* b_cep = nullptr;
    tavro::ui::TDBText* DBText1 = nullptr;

    void FormShow(QObject* sender) override;
    // The city: F3 and b_cep search it, the exit fills its name.
    virtual void DBEdit3Exit(QObject* sender);

private:
    static tavro::entities::TCampoCodificado CampoCidade();
};

class TF_Relatorio_Cep : public TF_Relatorio_Default {
    Q_OBJECT
public:
    TF_Relatorio_Cep(QObject* owner, TDataSet* cep);
};

class TF_CepCadastro : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_CepCadastro(QWidget* owner = nullptr);

    TQuery* Q_Cep = nullptr;
    TUpdateSQL* Upd_Cep = nullptr;
    TDataSource* DS_Cep = nullptr;
    tavro::framework::TDBGrid* DBGrid1 = nullptr;
    TF_CepCadastroDetalhe* Detalhe = nullptr;
    // Replaceable for tests: shows the report (its preview by default).
    static std::function<void(TF_Relatorio_Cep& report)> MostraRelatorio;

    void FormCreate(QObject* sender) override;
    void FormDestroy(QObject* sender) override;
    void FormShow(QObject* sender) override;
    virtual void B_NovoClick(QObject* sender);
    void B_AlteraClick(QObject* sender) override;
    void B_ExcluiClick(QObject* sender) override;
    void B_PrintClick(QObject* sender) override;
    virtual void Q_CepAfterOpen(TDataSet* dataSet);
};
