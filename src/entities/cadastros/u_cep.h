#pragma once
// TF_CEP: the postal-code lookup through the maker's service, silent (Consulta) or as a modal
// address search (Pesquisa); every confirmed code is copied into TAVRO_FIN.CIDADE and TAVRO_FIN.CEP.
// Settings: [cep] host (TAVRO_CEP_HOST), [cep] hash (TAVRO_CEP_HASH), [cep] info (TAVRO_CEP_INFO).

#include "platform/ui/forms.h"

class QAction;
class QMenu;
class QSpinBox;
class QToolButton;
class TClientDataSet;
class TDataSource;
class TQuery;

namespace tavro::ui {
class TEdit;
class TDBGrid;
}  // namespace tavro::ui

struct TDadosCEP {
    double IDCidade = 0;
    QString CodigoMunicipio;
    QString CEP;
    QString Endereco;
    QString UF;
    QString Municipio;
    QString Bairro;
};

class TF_CEP : public tavro::ui::TForm {
    Q_OBJECT
public:
    explicit TF_CEP(QWidget* owner = nullptr);
    ~TF_CEP() override;

    TDadosCEP Dados;

    // 0 found (Dados filled, local tables synchronised), -1 not found or malformed, 9 failure.
    int Consulta(const QString& pCEP);
    // Modal address search: -2 when left without OK, else Consulta of the chosen row's code.
    int Pesquisa();
    void Inicializa();
    void SincronizaTabelas();

    virtual void B_LocalizaClick(QObject* sender);
    virtual void B_OKClick(QObject* sender);
    virtual void B_CancelaClick(QObject* sender);
    virtual void cxGrid1DBTableView1DblClick(QObject* sender);
    virtual void OK1Click(QObject* sender);
    virtual void Pesquisar1Click(QObject* sender);
    virtual void Cancela1Click(QObject* sender);

    tavro::ui::TEdit* edtUf = nullptr;
    tavro::ui::TEdit* edtMunic = nullptr;
    tavro::ui::TEdit* edtEnd = nullptr;
    tavro::ui::TEdit* edtBairro = nullptr;
    QSpinBox* spnLimite = nullptr;
    tavro::ui::TDBGrid* cxGrid1 = nullptr;
    TDataSource* DS = nullptr;
    TClientDataSet* CDS = nullptr;
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QToolButton* B_Localiza = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Pesquisar1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;
    TQuery* Q_CEP = nullptr;
    TQuery* Q_Cidade = nullptr;

    // The service's credential and client description (read per call).
    static QString HashAut();
    static QString InfoCliente();
};
