#pragma once
// TF_Entidade2_AssessorPecuario: the livestock-advisor role of the entity open on the detail
// screen: its commission type and commission-closing type, saved with the role save inside the
// detail screen's transaction. Its parts: data, lifecycle and saving (u_entidade2_assessor.cpp),
// the controls (campos.cpp), the two coded fields (campos_codificados.cpp), the new row's
// defaults (regras.cpp).

#include "entities/kit/tela_papel.h"
#include "framework/c_detail_grid2.h"

class QToolButton;
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;

namespace tavro::ui {
class TDBEdit;
class TDBText;
}  // namespace tavro::ui

class TF_Entidade2_AssessorPecuario : public tavro::entities::TTelaPapel<TF_DetailGrid2> {
    Q_OBJECT
public:
    explicit TF_Entidade2_AssessorPecuario(QWidget* owner = nullptr);
    ~TF_Entidade2_AssessorPecuario() override;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormDestroy(QObject* sender) override;

private:
    // Reached from outside the class only by the tests' accessor (kit/tela_papel.h).
    friend struct tavro::entities::TAcessoTeste<TF_Entidade2_AssessorPecuario>;

    TQuery* Q_AssessorPecuario = nullptr;
    TUpdateSQL* UPD_Q_AssessorPecurario = nullptr;
    TDataSource* DS_Q_AssessorPecurario = nullptr;

    tavro::ui::TDBText* DBText1 = nullptr;  // the entity: code and name
    tavro::ui::TDBEdit* DBEdit1 = nullptr;  // ID_TIPO_COMISSAO
    QToolButton* sbPesquisaComissao = nullptr;
    tavro::ui::TDBText* DBText2 = nullptr;  // DESCRICAO_TIPO_COMISSAO
    tavro::ui::TDBEdit* DBEdit2 = nullptr;  // ID_TIPO_FECHAMENTO_COMISSAO
    QToolButton* SpeedButton1 = nullptr;
    tavro::ui::TDBText* DBText3 = nullptr;  // DESCRICAO_TIPO_FECHAMENTO

    virtual void DBEdit1Exit(QObject* sender);
    virtual void SpeedButton1Click(QObject* sender);
    virtual void DBEdit2Exit(QObject* sender);
    virtual void Q_AssessorPecuarioAfterInsert(TDataSet* dataSet);
    virtual void DS_Q_AssessorPecurarioDataChange();
    virtual void sbPesquisaComissaoClick(QObject* sender);

    void criaDados();
    void criaControles();
    void criaCamposCodificados();
};

extern TF_Entidade2_AssessorPecuario* F_Entidade2_AssessorPecuario;
