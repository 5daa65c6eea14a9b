// TF_Entidade2_ClienteCateg: one order category of the customer and whether it is a default one;
// only active categories the customer lacks are offered.

#include "entities/entidade/componentes.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "framework/c_detail_grid5.h"
#include "framework/c_pesquisa_global5.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

class TF_Entidade2_ClienteCateg : public TF_DetailGrid5 {
public:
    explicit TF_Entidade2_ClienteCateg(QWidget* owner) : TF_DetailGrid5(owner)
    {
        setObjectName(QStringLiteral("F_Entidade2_ClienteCateg"));
        SetCaption(QStringLiteral("Categorias do Cliente"));
        Fonte = new TDataSource(this);
        auto* f = new QFormLayout;
        dbCodigoCategoria = new TDBEdit(this);
        dbCodigoCategoria->setObjectName(QStringLiteral("dbCodigoCategoria"));
        dbCodigoCategoria->SetDataSource(Fonte);
        dbCodigoCategoria->SetDataField(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
        psqCategoria = entities::NovoBotao(this, "psqCategoria", QStringLiteral("..."));
        auto* descricao = new TDBText(this);
        descricao->setObjectName(QStringLiteral("DBText1"));
        descricao->SetDataSource(Fonte);
        descricao->SetDataField(QStringLiteral("DESCRICAO"));
        auto* linha = new QHBoxLayout;
        linha->addWidget(dbCodigoCategoria);
        linha->addWidget(psqCategoria);
        linha->addWidget(descricao, 1);
        f->addRow(QStringLiteral("Categoria"), linha);
        padrao = new TDBCheckBox(this);
        padrao->setObjectName(QStringLiteral("dbPadrao"));
        padrao->setText(QStringLiteral("Categoria Padrão"));
        padrao->SetDataSource(Fonte);
        padrao->SetDataField(QStringLiteral("DEFAULT"));
        f->addRow(padrao);
        FormLayout->addLayout(f);
        FormLayout->addStretch(1);
        FirstTabField = dbCodigoCategoria;
        dbCodigoCategoria->OnExit = [this](QObject*) { dbCodigoCategoriaExit(); };
        dbCodigoCategoria->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && psqCategoria->isEnabled())
                psqCategoria->click();
        };
        ui::on(psqCategoria, &QToolButton::clicked, this, [this](bool) { psqCategoriaClick(); });
        resize(460, 180);
    }

    void FormShow(QObject* sender) override
    {
        if (Fonte->DataSet() != MainTable)
            Fonte->SetDataSet(MainTable);
        TF_DetailGrid5::FormShow(sender);
    }

    TDataSource* Fonte = nullptr;
    TDBEdit* dbCodigoCategoria = nullptr;
    QToolButton* psqCategoria = nullptr;
    TDBCheckBox* padrao = nullptr;

private:
    bool editando() const { return MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert); }

    void psqCategoriaClick()
    {
        if (!psqCategoria->isEnabled())
            return;
        dbCodigoCategoria->setFocus();
        // The customer's code is the row's own number, written as a whole number (0 when none).
        TField* cliente = MainTable->FindField(QStringLiteral("CODIGO_CLIENTE"));
        const QString codigo = QString::number(qint64(cliente ? cliente->AsFloat() : 0));
        auto* pesquisa = TForm::Create<TF_PesquisaGlobal5>(this);
        entities::TLiberaTela libera{pesquisa};
        const QVariant escolhida = pesquisa->Open(
            QStringLiteral("SELECT /*PRG #7832*/ SEQUENCIAL_CATEGORIA_PEDIDO \"Código\" ,DESCRICAO \"Descrição\"   FROM "
                           "TAVRO_VEN.CATEGORIA_PEDIDO CP  where cp.ativa = 1    and NOT EXISTS (SELECT 1 FROM "
                           "TAVRO_VEN.CATEGORIA_PEDIDO_CLIENTE                     WHERE SEQUENCIAL_CATEGORIA_PEDIDO = "
                           "CP.SEQUENCIAL_CATEGORIA_PEDIDO                       AND CODIGO_CLIENTE              = ")
                + codigo + QStringLiteral(")"),
            1, 2, 3, pgWordSearch, QString());
        if (escolhida.isNull())
            return;
        if (!editando())
            MainTable->Edit();
        MainTable->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->SetValue(escolhida);
        dbCodigoCategoriaExit();
    }

    void dbCodigoCategoriaExit()
    {
        if (!editando())
            return;
        TField* codigo = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
        MainTable->FieldByName(QStringLiteral("DESCRICAO"))
            ->SetValue(codigo->AsString().trimmed().isEmpty()
                           ? QVariant()
                           : BuscaCampo(QStringLiteral("TAVRO_VEN.CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"),
                                        QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QStringLiteral("ativa = 1"), codigo->Value()));
    }
};

const entities::TRegistroTela registro(QStringLiteral("TF_Entidade2_ClienteCateg"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_ClienteCateg>(owner);
});

}  // namespace
