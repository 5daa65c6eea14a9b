/*
 * Edits one order-category row of a role's list: a code with its lookup, the description it names
 * and a default flag. The constructor builds the controls on Fonte but attaches no query; FormShow
 * does that, so the click handler counts on MainTable being set by then. A code picked by the
 * button or F3 and one typed and left both end in CodigoExit, the only place that writes
 * DESCRICAO. Object names, link table and key column come from TNomesCategoria, so nothing here is
 * tied to one role.
 */
#include "entities/kit/dialogo_categoria.h"

#include "entities/componentes.h"
#include "entities/registro_telas.h"
#include "framework/c_pesquisa_global5.h"
#include "frame/u_tavro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolButton>

using namespace tavro::ui;

namespace tavro::entities {

TDialogoCategoria::TDialogoCategoria(QWidget* owner, const TNomesCategoria& nomes) : TF_DetailGrid5(owner), m_nomes(nomes)
{
    setObjectName(QString::fromLatin1(nomes.formulario));
    SetCaption(nomes.titulo);
    Fonte = new TDataSource(this);
    auto* f = entities::FormularioDialogo();
    f->setHorizontalSpacing(6);  // the screen's layout has no gap of its own
    Codigo = new TDBEdit(this);
    Codigo->setObjectName(QString::fromLatin1(nomes.edit));
    Codigo->SetDataSource(Fonte);
    Codigo->SetDataField(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
    psqCategoria = NovoBotao(this, "psqCategoria", QStringLiteral("..."));
    auto* descricao = new TDBText(this);
    descricao->setObjectName(QStringLiteral("DBText1"));
    descricao->SetDataSource(Fonte);
    descricao->SetDataField(QStringLiteral("DESCRICAO"));
    auto* linha = new QHBoxLayout;
    linha->addWidget(Codigo);
    linha->addWidget(psqCategoria);
    linha->addWidget(descricao, 1);
    f->addRow(nomes.rotulo, linha);
    Padrao = new TDBCheckBox(this);
    Padrao->setObjectName(QString::fromLatin1(nomes.caixa));
    Padrao->setText(QStringLiteral("Categoria Padrão"));
    Padrao->SetDataSource(Fonte);
    Padrao->SetDataField(QStringLiteral("DEFAULT"));
    f->addRow(Padrao);
    FormLayout->addLayout(f);
    FormLayout->addStretch(1);
    FirstTabField = Codigo;
    Codigo->OnExit = [this](QObject*) { CodigoExit(); };
    Codigo->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && psqCategoria->isEnabled())
            psqCategoria->click();
    };
    ui::on(psqCategoria, &QToolButton::clicked, this, [this](bool) { psqCategoriaClick(); });
    resize(460, 180);
}

void TDialogoCategoria::FormShow(QObject* sender)
{
    // A repeated show with the same query does not attach it again.
    if (Fonte->DataSet() != MainTable)
        Fonte->SetDataSet(MainTable);
    FirstTabField = Codigo;
    TF_DetailGrid5::FormShow(sender);
}

bool TDialogoCategoria::editando() const
{
    return MainTable && MainTable->Editing();
}

void TDialogoCategoria::psqCategoriaClick()
{
    if (!psqCategoria->isEnabled())
        return;
    Codigo->setFocus();
    // The role's code of the row, bound as a whole number (0 when none).
    const QString chave = QString::fromLatin1(m_nomes.chave);
    // The key column may be absent from the query: codigo is then null and 0 is bound. The qint64
    // cast cuts a fraction, so 12.7 binds 12.
    TField* codigo = MainTable->FindField(chave);
    auto* pesquisa = TForm::Create<TF_PesquisaGlobal5>(this);
    TLiberaTela libera{pesquisa};
    // The key column's name fills %2 twice, as column and as parameter: with chave X the last line
    // reads "AND X = :X". The value map must therefore be keyed by chave too.
    const QVariant escolhida =
        pesquisa->Open(QStringLiteral("SELECT /*PRG #7832*/ SEQUENCIAL_CATEGORIA_PEDIDO \"Código\" ,DESCRICAO \"Descrição\"\n"
                                      "  FROM TAVRO_VEN.CATEGORIA_PEDIDO CP\n"
                                      " WHERE cp.ativa = 1\n"
                                      "   AND NOT EXISTS (SELECT 1 FROM %1\n"
                                      "                    WHERE SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                                      "                      AND %2 = :%2)")
                           .arg(QString::fromLatin1(m_nomes.tabela), chave),
                       QVariantMap{{chave, double(qint64(codigo ? codigo->AsFloat() : 0))}}, 1, 2, 3, pgWordSearch, QString());
    if (escolhida.isNull())
        return;
    // The row must be in edit before the write below, and CodigoExit returns at once when it is
    // not.
    if (!editando())
        MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->SetValue(escolhida);
    // Refreshes the description now instead of when the focus later leaves the edit.
    CodigoExit();
}

void TDialogoCategoria::CodigoExit()
{
    // Tabbing through the code of a row that is only being browsed must not write to it.
    if (!editando())
        return;
    TField* codigo = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
    // A code of blanks counts as empty: it clears the description with Null and runs no lookup. A
    // typed code meets the same ativa = 1 condition as the list offered by the button.
    MainTable->FieldByName(QStringLiteral("DESCRICAO"))
        ->SetValue(codigo->AsString().trimmed().isEmpty()
                       ? QVariant()
                       : BuscaCampo(QStringLiteral("TAVRO_VEN.CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"),
                                    QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QStringLiteral("ativa = 1"), codigo->Value()));
}

}  // namespace tavro::entities
