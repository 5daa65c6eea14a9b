// TF_Entidade2_Cliente_EnderecoR: the other customers registered at the entity's postal code,
// street and number, shown before the customer role opens; the user confirms or drops the
// registration (the detail screen's cadastraEnderecoCliente).

#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/registro_telas.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/forms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Warns that other customers share the entity's address and takes the user's decision. The grid
// shows, read-only, the rows of a data source owned by the detail screen; the dialog runs no query
// itself. Both buttons end in responde, which writes the answer to cadastraEnderecoCliente on the
// detail screen and closes. Closing the window without a button leaves that flag as it was, so the
// caller has to give it a starting value.
class TF_Entidade2_Cliente_EnderecoR : public TForm {
public:
    explicit TF_Entidade2_Cliente_EnderecoR(QWidget* owner) : TForm(owner)
    {
        setObjectName(QStringLiteral("F_Entidade2_Cliente_EnderecoR"));
        SetCaption(QStringLiteral("Entidade - Clientes com mesmo endereço"));
        auto* v = new QVBoxLayout(this);
        auto* barra = new QHBoxLayout;
        B_Confirma = entities::NovoBotao(this, "B_Confirma", QStringLiteral("&Confirmar"));
        b_cancelar = entities::NovoBotao(this, "b_cancelar", QStringLiteral("&Cancelar"));
        for (QToolButton* b : {B_Confirma, b_cancelar}) {
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            barra->addWidget(b);
        }
        barra->addStretch(1);
        v->addLayout(barra);
        auto* aviso = new QLabel(QStringLiteral("Atenção, clientes cadastrados com o mesmo endereço!"), this);
        aviso->setObjectName(QStringLiteral("Label1"));
        aviso->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        v->addWidget(aviso);
        grade = new TDBGrid(this);
        grade->setObjectName(QStringLiteral("cxGrid1"));
        grade->SetReadOnly(true);
        // Field names are plain ASCII and read as Latin-1, while the titles carry accents and are
        // read as UTF-8 below. The customer code must stay first, because the sort set after the
        // loop goes by position.
        const std::pair<const char*, const char*> colunas[] = {{"CODIGO_CLIENTE", "Código"},
                                                               {"RAZAO_SOCIAL", "Razão Social"},
                                                               {"CNPJ", "CNPJ"},
                                                               {"CEP", "CEP"},
                                                               {"ENDERECO", "Endereço"},
                                                               {"NUMERO", "Número"},
                                                               {"BAIRRO", "Bairro"},
                                                               {"DATA_CADASTRO", "Data Cadastro"}};
        for (const auto& [campo, titulo] : colunas)
            grade->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), 110);
        // Column 0 is CODIGO_CLIENTE, so the highest customer codes come first. The order is set
        // directly on the column, and ColumnsChanged then tells the grid about it.
        grade->Columns(0)->SortOrder = TSortOrder::soDescending;
        grade->ColumnsChanged();
        // Without the detail screen the dialog still opens, with an empty grid, and responde only
        // closes it.
        if (F_Entidade2_Detalhe)
            grade->SetDataSource(F_Entidade2_Detalhe->dsLocalizaEnderecoClientes);
        v->addWidget(grade, 1);
        ui::on(B_Confirma, &QToolButton::clicked, this, [this](bool) { responde(true); });
        ui::on(b_cancelar, &QToolButton::clicked, this, [this](bool) { responde(false); });
        resize(820, 360);
    }

    QToolButton* B_Confirma = nullptr;
    QToolButton* b_cancelar = nullptr;
    TDBGrid* grade = nullptr;

private:
    void responde(bool cadastra)
    {
        // The answer is stored before Close, so it is already in place when control returns to
        // whoever showed the dialog.
        if (F_Entidade2_Detalhe)
            F_Entidade2_Detalhe->cadastraEnderecoCliente = cadastra;
        Close();
    }
};

const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Cliente_EnderecoR"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_Cliente_EnderecoR>(owner);
});

}  // namespace
