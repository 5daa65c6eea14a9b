/*
 * Builds and runs a list block: the query with its cache, the grid and buttons over it, the row
 * dialogs and the writing to the database. The query links the steps: the grid shows it through
 * the data source, a dialog is handed that same query to work on, and GravaJa later sends what its
 * cache holds. OperaLista runs a dialog but writes nothing itself, while ExcluiJa deletes and
 * writes in one go. A query made with a parameter needs AbreLista to give it a key before it shows
 * that key's rows.
 */
#include "entities/kit/lista.h"

#include "entities/componentes.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "framework/c_detail_grid2.h"
#include "framework/c_detail_grid5.h"
#include "framework/fw_controls.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <QBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <utility>
#include <vector>

namespace tavro::entities {

using namespace tavro::ui;

// The three results come back through the references. With no update object named, atualizacao is
// left as the caller had it, so it should start as nullptr, as in TBlocoLista.
void CriaDadosLista(QObject* dono, const TDadosLista& d, TQuery*& query, TUpdateSQL*& atualizacao, TDataSource*& fonte)
{
    query = NovaQuery(dono, d.query, d.sql);
    // Typed as a float here to match AbreLista, which sets the key with SetAsFloat.
    if (d.parametro)
        query->ParamByName(QString::fromLatin1(d.parametro)).SetDataType(ftFloat);
    query->SetCachedUpdates(true);
    if (d.atualizacao) {
        atualizacao = NovaAtualizacao(dono, d.atualizacao, d.insercao, d.alteracao, d.exclusao);
        query->SetUpdateObject(atualizacao);
    }
    fonte = new TDataSource(dono);
    fonte->setObjectName(QString::fromLatin1(d.fonte));
    fonte->SetDataSet(query);
}

TUpdateSQL* NovaAtualizacao(QObject* dono, const char* nome, const QString& insercao, const QString& alteracao,
                            const QString& exclusao)
{
    auto* u = new TUpdateSQL(dono);
    u->setObjectName(QString::fromLatin1(nome));
    if (!insercao.isEmpty())
        u->InsertSQL().SetText(insercao);
    if (!alteracao.isEmpty())
        u->ModifySQL().SetText(alteracao);
    if (!exclusao.isEmpty())
        u->DeleteSQL().SetText(exclusao);
    return u;
}

TDBGrid* CriaGrade(QWidget* pai, const char* nome, TDataSource* fonte, std::initializer_list<TColunaLista> colunas, int largura)
{
    auto* g = new TDBGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->SetDataSource(fonte);
    g->SetReadOnly(true);
    for (const auto& [campo, titulo] : colunas)
        g->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
    // Called once, after the last column is added, so the grid takes up the whole set together.
    g->ColumnsChanged();
    return g;
}

// The layout of pai must already exist and be a QBoxLayout, because the cast below is not checked.
// nomes.itens must hold at least three names, in the order Adiciona, Modifica, Exclui.
void BotoesLista(QWidget* grade, std::function<void(QObject*)>& duploClique, QWidget* pai, const TNomesBotoes& nomes,
                 QToolButton*& adiciona, QToolButton*& modifica, QToolButton*& exclui)
{
    auto* v = new QVBoxLayout;
    adiciona = NovoBotao(pai, nomes.adiciona, QStringLiteral("&Adiciona"));
    modifica = NovoBotao(pai, nomes.modifica, QStringLiteral("&Modifica"));
    exclui = NovoBotao(pai, nomes.exclui, QStringLiteral("&Exclui"));
    for (QToolButton* b : {adiciona, modifica, exclui}) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(80);
        v->addWidget(b);
    }
    v->addStretch(1);
    static_cast<QBoxLayout*>(pai->layout())->addLayout(v);
    auto* menu = new QMenu(grade);
    menu->setObjectName(QString::fromLatin1(nomes.menu));
    QToolButton* botoes[3] = {adiciona, modifica, exclui};
    const QString textos[3] = {QStringLiteral("&Adiciona"), QStringLiteral("&Modifica"), QStringLiteral("&Exclui")};
    // Item and button are paired by index: i = 1 gives nomes.itens[1] the text "&Modifica" and
    // ties it to modifica. An item acts through its button, so disabling the button also stops the
    // item.
    for (int i = 0; i < 3; ++i) {
        QAction* item = framework::NovoMenuItem(menu, nomes.itens[i], textos[i]);
        QToolButton* b = botoes[i];
        QObject::connect(item, &QAction::triggered, b, [b] {
            if (b->isEnabled())
                b->click();
        });
    }
    framework::AttachPopupMenu(grade, menu);
    // Captures the button pointer by value, so this must come after modifica has been assigned
    // above.
    duploClique = [modifica](QObject*) {
        if (modifica->isEnabled())
            modifica->click();
    };
}

// Each entry gives first the place that receives the new button, then its object name and its
// UTF-8 caption.
void ColunaBotoes(QWidget* pai, QBoxLayout* caixa,
                  std::initializer_list<std::pair<QToolButton**, std::pair<const char*, const char*>>> botoes, bool soTexto)
{
    auto* v = new QVBoxLayout;
    for (const auto& [botao, nomeTexto] : botoes) {
        *botao = NovoBotao(pai, nomeTexto.first, QString::fromUtf8(nomeTexto.second));
        if (soTexto)
            (*botao)->setToolButtonStyle(Qt::ToolButtonTextOnly);
        (*botao)->setMinimumWidth(80);
        v->addWidget(*botao);
    }
    v->addStretch(1);
    caixa->addLayout(v);
}

void AbreLista(TQuery* lista, const char* parametro, double chave)
{
    // Closed before the key changes, so that Open runs the statement again with the new value.
    lista->Close();
    lista->ParamByName(QString::fromLatin1(parametro)).SetAsFloat(chave);
    lista->Open();
}

// Novo and Altera go through the common base; Exclui is called on the concrete class, since the
// two grid dialogs take different arguments. A dialog of neither class can insert and edit but
// raises the error on Exclui.
void OperaDialogo(TForm* tela, const QString& classe, TQuery* lista, TOperacaoLista operacao)
{
    auto* detalhe = qobject_cast<TDetailGridBase*>(tela);
    if (!detalhe)
        throw Exception(QStringLiteral("A tela %1 não está disponível.").arg(classe));
    switch (operacao) {
    case TOperacaoLista::Novo: detalhe->NovoRegistro(lista); break;
    case TOperacaoLista::Altera: detalhe->AlteraRegistro(lista); break;
    case TOperacaoLista::Exclui:
        if (auto* g2 = qobject_cast<TF_DetailGrid2*>(tela))
            g2->ExcluiRegistro(lista);
        else if (auto* g5 = qobject_cast<TF_DetailGrid5*>(tela))
            g5->ExcluiRegistro(lista, true, 0);
        else
            throw Exception(QStringLiteral("A tela %1 não está disponível.").arg(classe));
        break;
    }
}

namespace {

void Prepara(TForm* tela, const QString& classe, const TPreparaDialogo& prepara)
{
    // An empty prepara counts as success; only one that returns false raises the error.
    if (prepara && !prepara(tela))
        throw Exception(QStringLiteral("A tela %1 não está disponível.").arg(classe));
}

}  // namespace

void OperaLista(const QString& classe, TQuery* lista, TOperacaoLista operacao, bool engoleFalhas, QWidget* dono,
                const TPreparaDialogo& prepara)
{
    // Creating the dialog is inside the try too, so engoleFalhas also silences a class that cannot
    // be created or prepared.
    try {
        TForm* tela = CriaTela(classe, dono);
        // Declared before Prepara, so the dialog is released even when the preparation throws.
        TLiberaTela libera{tela};
        Prepara(tela, classe, prepara);
        OperaDialogo(tela, classe, lista, operacao);
    } catch (const std::exception& e) {
        if (!engoleFalhas || ConexaoPerdida(e))
            throw;
    }
}

void AbreDialogo(const QString& classe, QWidget* dono, const TPreparaDialogo& prepara)
{
    TForm* tela = CriaTela(classe, dono);
    TLiberaTela libera{tela};
    Prepara(tela, classe, prepara);
    tela->ShowModal();
}

namespace {

// The current row's posted change, kept to give it back to the clerk when its write is refused.
struct TLinhaDigitada {
    // Staying usUnmodified means there is nothing to give back, and DevolveLinha then returns at
    // once.
    TUpdateStatus status = usUnmodified;
    QVariantList valores;
    TBookmark marca;
};

// Must run before CancelUpdates, which drops the values copied here. An empty or closed list, or a
// current row with no pending insert or edit, gives a record without values.
TLinhaDigitada GuardaLinha(TQuery* lista)
{
    TLinhaDigitada linha;
    if (!lista->Active() || lista->IsEmpty())
        return linha;
    linha.status = lista->UpdateStatus();
    if (linha.status != usInserted && linha.status != usModified)
        return linha;
    for (int i = 0; i < lista->FieldCount(); ++i)
        linha.valores << lista->Fields(i)->Value();
    linha.marca = lista->GetBookmark();
    return linha;
}

// With the cache dropped: the refused row in insert or edit again, holding what was typed. It is
// the same row coming back, so the list's insert, edit and scroll handlers do not run for it.
void DevolveLinha(TQuery* lista, const TLinhaDigitada& linha)
{
    if (linha.status != usInserted && linha.status != usModified)
        return;
    TDataSetNotifyEvent* eventos[] = {&lista->BeforeInsert, &lista->AfterInsert,  &lista->OnNewRecord, &lista->BeforeEdit,
                                      &lista->AfterEdit,    &lista->BeforeScroll, &lista->AfterScroll};
    std::vector<TDataSetNotifyEvent> guardados;
    for (TDataSetNotifyEvent* e : eventos)
        guardados.push_back(std::exchange(*e, {}));
    // Puts the handlers back on every way out, including the early return below and an exception
    // from Insert, Edit or SetValue.
    struct Repoe {
        TDataSetNotifyEvent* const* eventos;
        std::vector<TDataSetNotifyEvent>& guardados;
        ~Repoe()
        {
            for (size_t i = 0; i < guardados.size(); ++i)
                *eventos[i] = std::move(guardados[i]);
        }
    } repoe{eventos, guardados};
    // The cancelled insert no longer has a row to go to, so a new one is opened; a modified row
    // still exists and is found by its bookmark.
    if (linha.status == usInserted) {
        lista->Insert();
    } else {
        if (!lista->BookmarkValid(linha.marca))
            return;
        lista->GotoBookmark(linha.marca);
        lista->Edit();
    }
    // Values go back by position, in the field order GuardaLinha read them: valores[2] returns to
    // Fields(2).
    for (int i = 0; i < lista->FieldCount() && i < linha.valores.size(); ++i) {
        TField* f = lista->Fields(i);
        const bool somenteLeitura = f->ReadOnly();
        // Lifted for the assignment so that read-only columns get their values back as well, then
        // set as it was.
        f->SetReadOnly(false);
        f->SetValue(linha.valores[i]);
        f->SetReadOnly(somenteLeitura);
    }
}

}  // namespace

void GravaJa(TQuery* lista)
{
    lista->CheckBrowseMode();
    // Taken after the open edit has ended, so the row's status and values are those in the cache,
    // and before the write that may fail.
    const TLinhaDigitada linha = GuardaLinha(lista);
    try {
        lista->ApplyUpdates();
    } catch (...) {
        // The cache is emptied first; otherwise the refused change would still be pending beneath
        // the row opened again.
        lista->CancelUpdates();
        DevolveLinha(lista, linha);
        throw;
    }
    // Reached only when the write succeeded: the cached changes now count as stored.
    lista->CommitUpdates();
}

// Any other change pending in the cache is written along with the delete. If the write is refused,
// CancelUpdates brings the deleted row back, as DevolveLinha reopens only inserts and edits.
void ExcluiJa(TQuery* lista)
{
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), MsgKind::Confirmation, kYesNo) != mrYes)
        return;
    lista->Delete();
    GravaJa(lista);
}

}  // namespace tavro::entities
