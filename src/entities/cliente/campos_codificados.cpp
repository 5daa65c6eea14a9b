// The customer row's coded fields: each an edit with its search button, F3 and the description its
// exit fills; the members as one table, then the members' own rules (region right, route, the two
// layouts, the price-table type registry).

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/kit/campo_codificado.h"
#include "entities/cadastros/u_tipo_tabela.h"
#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"

#include <QHBoxLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;
using tavro::entities::TCampoCodificado;

namespace {

using entities::TDialogoPesquisa;

// A member on the later lookup with the search panel: result column, search column, operator (1
// "Iniciado", 2 "Finalizado", 3 "Contendo"), and what its emptied code does.
TCampoCodificado CampoPorPainel(const char* codigo, const char* descricao, const char* tabela, const char* campo,
                                const char* chave, const QString& sql, int resultado, int coluna, int operador,
                                entities::TCodigoVazio vazio)
{
    // The three trailing numbers of a call count from 1: the region's route search passes 1, 2, 3,
    // so it returns column 1 ("Código"), searches column 2 ("Cidade") and starts on operator 3.
    // Reordering the columns of a SELECT means changing these numbers with it.
    TCampoCodificado c{QString::fromLatin1(codigo), QString::fromLatin1(descricao), QString::fromLatin1(tabela),
                       QString::fromLatin1(campo),  QString::fromLatin1(chave),     true};
    c.vazio = vazio;
    c.dialogo.variante = TDialogoPesquisa::PesquisaGlobal5;
    c.dialogo.sql = sql;
    c.dialogo.resultado = resultado;
    c.dialogo.coluna = coluna;
    c.dialogo.operador = operador;
    return c;
}

// The description of the typed layout number; Null when the text is not a number or not registered.
QVariant DescricaoLayout(const QString& texto, const char* tabela, const char* campo, const char* chave, double& id)
{
    bool numero = false;
    // id is written even when the text is refused: "12" gives 12, while "12a" gives 0 and skips
    // the lookup. Callers must therefore test the returned value before they use id.
    id = texto.toDouble(&numero);
    return numero ? BuscaCampo(QString::fromLatin1(tabela), QString::fromLatin1(campo), QString::fromLatin1(chave), QString(), id)
                  : QVariant();
}

}  // namespace

// Builds the table of members, gives three of them their own exits, hands the whole to
// LigaCamposCodificados and then puts the "+" button beside the price-table search. The exits have
// to be set before the hand-over, because the table is moved away there.
void TF_Entidade2_Cliente::criaCamposCodificados()
{
    // The layout that holds a search button, reached through the button's parent, so a new button
    // can be placed next to it.
    auto linha = [](QToolButton* b) { return b->parentWidget()->layout(); };
    using entities::CampoPorPalavra;
    // The plain members keep the description when the code is emptied, the text members empty it;
    // the route and the two layouts have exits of their own.
    using entities::TCodigoVazio;
    // A member marked propria passes null table, column and key names, since its description comes
    // from its exit method and not from a plain table lookup.
    constexpr TCodigoVazio plano = TCodigoVazio::Mantem, texto = TCodigoVazio::Limpa, propria = TCodigoVazio::Propria;
    TCampoCodificado regiao = CampoPorPalavra(
        "SEQUENCIAL_REGIAO_VENDA", "DESCRICAO_REGIAO", "TAVRO_FIN.REGIAO_VENDA", "NOME", "SEQUENCIAL_REGIAO_VENDA", true, plano,
        QStringLiteral("SELECT /*PRG#4358*/ NOME \"Nome\", SEQUENCIAL_REGIAO_VENDA \"Código\" "
                       "FROM TAVRO_FIN.REGIAO_VENDA WHERE (NOME LIKE :wordsearch)"),
        2);
    // The lambda holds its own copy of the dialog settings, taken at this point. A change made to
    // regiao.dialogo further down would not reach the search.
    regiao.pesquisa = [this, dialogo = regiao.dialogo] {
        const QVariant v = entities::AbrePesquisa(dialogo, QVariantMap());
        // TravaSituacao runs only after a real choice and only while the row is still in browse,
        // before the chosen value is returned. A cancelled search comes back null and skips it, as
        // does a row already in edit or insert.
        if (!v.isNull() && qryCliente->State() == dsBrowse)
            TravaSituacao(EntidadeDetalhe("ID_ENTIDADE").toDouble());
        return v;
    };
    // The list holds only the types linked to the user in tipo_cadastro_usuario, and DISTINCT
    // folds a type that is linked more than once. Column 2 ("Código") is the result and column 1
    // ("Descrição") the one searched. The :USUARIO parameter has no value here, so this member
    // needs the search of its own that follows.
    TCampoCodificado tipoCadastro =
        CampoPorPainel("CODIGO_TIPO_CADASTRO", "DESCRICAO_TIPO_CADASTRO", "TAVRO_FIN.TIPO_CADASTRO", "Descricao", "Codigo",
                       QStringLiteral("SELECT DISTINCT /*PRG#4358*/ T.Descricao \"Descrição\", T.Codigo \"Código\"\n"
                                      "  FROM Tavro_Fin.Tipo_Cadastro T\n"
                                      "  JOIN tavro_fin.tipo_cadastro_usuario U ON U.id_tipo_cadastro = T.id_tipo_cadastro\n"
                                      " WHERE U.usuario = :USUARIO\n"
                                      " ORDER BY T.Codigo"),
                       2, 1, 1, plano);
    // The user is the one of the time of the search.
    tipoCadastro.pesquisa = [dialogo = tipoCadastro.dialogo] {
        return entities::AbrePesquisa(dialogo, QVariantMap{{QStringLiteral("USUARIO"), GetUsuario()}});
    };

    // Each entry names the edit, its search button and the field behind them. The order matters:
    // the route and the two layouts are at positions 8, 9 and 10, counted from 0, and are reached
    // by those numbers after the table. An entry inserted before them shifts the numbers, so
    // either add new ones at the end or adjust the three lines.
    std::vector<entities::TCampoTela> membros = {
        {"dbeRegiaoVenda", "sbPesquisaRegiao", regiao},
        {"DBEdit19", "b_Setor",
         CampoPorPainel("CODIGO_SETOR_ENTREGA", "DESCRICAO_SETOR_ENTREGA", "TAVRO_VEN.SETOR_ENTREGA", "Descricao",
                        "Codigo_Setor_Entrega",
                        QStringLiteral("SELECT /*PRG#4358*/ Descricao \"Descrição\", Codigo_Setor_Entrega \"Código\" "
                                       "FROM TAVRO_VEN.Setor_Entrega "),
                        2, 1, 1, plano)},
        {"DBESITUACAO", "sbPesquisaSituacao",
         CampoPorPalavra("CODIGO_SITUACAO", "DESCRICAO_SITUACAO", "TAVRO_FIN.SITUACAO_CLIENTE", "Descricao", "CODIGO_SITUACAO",
                         true, plano,
                         QStringLiteral("SELECT /*PRG#4358*/ DESCRICAO \"Descrição\",        CODIGO_SITUACAO \"Código\" "
                                        "FROM TAVRO_FIN.SITUACAO_CLIENTE WHERE (DESCRICAO LIKE :wordsearch)"),
                         2)},
        {"DBEdit20", "b_tipo_cadastro", tipoCadastro},
        {"DBETIPOTAB", "b_tipo_tabela",
         CampoPorPalavra("ID_TIPO_TABELA", "DESCRICAO_TIPO_TABELA", "TAVRO_VEN.Tipo_Tabela", "Descricao", "ID_TIPO_TABELA", true,
                         plano,
                         QStringLiteral("SELECT /*PRG#4358*/ Descricao \"Descrição\", Id_Tipo_Tabela \"Código\" \n"
                                        "  FROM TAVRO_VEN.Tipo_Tabela\n"
                                        " WHERE Descricao like :wordsearch "),
                         2)},
        {"dbeTipoFaturamento", "b_TipoFaturamento",
         CampoPorPalavra("ID_TIPO_FATURAMENTO", "DESCRICAO_TIPO_FATURAMENTO", "TAVRO_VEN.Tipo_Faturamento", "Descricao",
                         "Id_Tipo_Faturamento", true, plano,
                         QStringLiteral("SELECT /*PRG#4358*/ Descricao \"Descrição\", Id_Tipo_Faturamento \"Código\" \n"
                                        "  FROM TAVRO_VEN.Tipo_Faturamento\n"
                                        " WHERE Descricao like :wordsearch "),
                         2)},
        {"edtArquivoExportarFaturamento", "btnArquivoExportarFaturamento",
         CampoPorPainel("ID_ARQUIVO_FATURAMENTO", "DESCRICAO_ARQUIVO_FATURAMENTO", "TAVRO_VEN.ARQUIVO_FATURAMENTO", "DESCRICAO",
                        "ID_ARQUIVO_FATURAMENTO",
                        QStringLiteral("SELECT /*PRG#4358*/ AF.ID_ARQUIVO_FATURAMENTO \"Código\", AF.DESCRICAO \"Descrição\" "
                                       "FROM TAVRO_VEN.ARQUIVO_FATURAMENTO AF ORDER BY AF.DESCRICAO ASC"),
                        1, 1, 2, texto)},
        {"DBEditFormaAnaliseCredito", "b_formaAnaliseCredito",
         CampoPorPainel("FORMA_ANALISE_CREDITO", "DESC_FORMA_ANALISE_CREDITO", "TAVRO_FIN.TIPO_ANALISE_CREDITO", "DESCRICAO",
                        "ID_TIPO_ANALISE_CREDITO",
                        QStringLiteral("SELECT /*PRG#4358*/ ID_TIPO_ANALISE_CREDITO \"Código\", DESCRICAO \"Descrição\" "
                                       "FROM TAVRO_FIN.TIPO_ANALISE_CREDITO ORDER BY ID_TIPO_ANALISE_CREDITO"),
                        1, 1, 2, texto)},
        {"edtRota", "btnRota",
         CampoPorPainel("ID_CIDADE_REGIAO", "DESCRICAO_CIDADE_REGIAO", nullptr, nullptr, nullptr,
                        QStringLiteral("SELECT /*PRG#4358*/ CR.ID_CIDADE_REGIAO \"Código\", C.DESCRICAO \"Cidade\", C.UF \"UF\", "
                                       "CR.KM_ROTA \"Km Rota\" FROM TAVRO_FIN.CIDADE_REGIAO CR JOIN TAVRO_FIN.CIDADE C "
                                       "ON C.ID_CIDADE = CR.ID_CIDADE"),
                        1, 2, 3, propria)},
        {"DBE_LayoutEtiqueta", "Btn_LayoutEtiqueta",
         CampoPorPainel("LAYOUT_ETQ_CLIENTE_EXPEDICAO", "LAYOUT_ETQ_CLIENTE_DESCRICAO", nullptr, nullptr, nullptr,
                        QStringLiteral("SELECT /*PRG#4358*/ id_layout_exp \"Código\", descricao \"Descrição\" "
                                       "FROM tavro_ven.layout_exp WHERE ativo = 1"),
                        1, 1, 2, propria)},
        {"DBEdit_LayoutExpedicao", "btn_LayoutExpedicao",
         CampoPorPainel("ID_LAYOUT_ARQUIVO_EXP_REC", "DESCRICAO_LAYOUT", nullptr, nullptr, nullptr,
                        QStringLiteral("SELECT /*PRG#4358*/ id_layout_arquivo_exp_rec \"Código\", descricao \"Descrição\" "
                                       "FROM tavro_ven.layout_arquivo_exp_rec WHERE expedicao = 1 AND ativo = 1"),
                        1, 1, 2, propria)},
    };
    // The exit methods leave their sender unnamed and read the customer's fields or edits
    // themselves, so neither the data set nor a sender has to be passed on.
    membros[8].campo.saida = [this](TDataSet*) { edtRotaExit(nullptr); };
    membros[9].campo.saida = [this](TDataSet*) { DBE_LayoutEtiquetaExit(nullptr); };
    membros[10].campo.saida = [this](TDataSet*) { DBEdit_LayoutExpedicaoExit(nullptr); };
    // membros is moved from here and must not be read afterwards; whatever has to change in an
    // entry belongs above this line.
    LigaCamposCodificados(std::move(membros));
    // The price-table type registry beside its search.
    auto* tipoTabela = findChild<QToolButton*>(QStringLiteral("b_tipo_tabela"));
    // The new button shares the parent of b_tipo_tabela, so a button of that name must already
    // exist on the screen when this line runs.
    QToolButton* cadastro = entities::NovoBotao(tipoTabela->parentWidget(), "b_cad_tipo_tabela", QStringLiteral("+"),
                                                QStringLiteral("Cadastrar Tipo de Tabela"));
    // The button goes directly after the search button: with the search at position 1, it lands at
    // 2. If the parent's layout is not a horizontal box the cast gives null and the button is not
    // inserted in a layout here.
    if (auto* h = qobject_cast<QHBoxLayout*>(linha(tipoTabela)))
        h->insertWidget(h->indexOf(tipoTabela) + 1, cadastro);
    ui::on(cadastro, &QToolButton::clicked, this, [this](bool) { b_cad_tipo_tabelaClick(nullptr); });
}

// Decides whether the sales region may be changed and applies the answer at once, so a call is not
// a mere question: it enables or disables the edit and its search button together and keeps the
// result in m_regiaoPermitida. The answer depends on the row's state, so it has to be asked again
// when that state changes.
bool TF_Entidade2_Cliente::PermiteAlterarRegiao()
{
    // Both sides are put in upper case, so the login matches the employee's username whatever its
    // letter case.
    const QVariant altera = entities::PrimeiroValor(QStringLiteral("SELECT /*PRG#4358*/ alterar_regiao_venda \"ALTERA_REGIAO\"\n"
                                                                   "FROM tavro_rh.funcionario\n"
                                                                   "WHERE UPPER(username) = UPPER(:username)"),
                                                    {{QStringLiteral("username"), GetUsuario()}});
    // A row being inserted may be given a region whatever the employee's flag says. Otherwise the
    // flag must be exactly 1; a null value reads as 0 and refuses.
    const bool permite = altera.toInt() == 1 || qryCliente->State() == dsInsert;
    Controle(QStringLiteral("dbeRegiaoVenda"))->setEnabled(permite);
    sbPesquisaRegiao->setEnabled(permite);
    m_regiaoPermitida = permite;
    return permite;
}

void TF_Entidade2_Cliente::edtRotaExit(QObject*)
{
    // Leaving the edit while the row is only being viewed must not write to it, and the
    // description below is a field of that row.
    if (!EmEdicao())
        return;
    TField* rota = Campo("ID_CIDADE_REGIAO");
    TField* descricao = Campo("DESCRICAO_CIDADE_REGIAO");
    // A code of 0 counts as no route: the description is emptied without a query or a warning.
    if (rota->AsFloat() == 0) {
        descricao->SetAsString(QString());
        return;
    }
    // The description is put together by the database from city, state and distance, for example
    // "Campinas - SP - Km Rota 12". The join needs both the route and its city to exist.
    const QVariant texto = entities::PrimeiroValor(
        QStringLiteral("SELECT /*PRG#4358*/ CONCAT(CD.DESCRICAO, ' - ', CD.UF, ' - ', 'Km Rota ', CR.KM_ROTA)\n"
                       "  FROM TAVRO_FIN.CIDADE_REGIAO CR, TAVRO_FIN.CIDADE CD\n"
                       " WHERE CD.ID_CIDADE = CR.ID_CIDADE\n"
                       "   AND CR.ID_CIDADE_REGIAO = :ROTA"),
        {{QStringLiteral("ROTA"), rota->AsFloat()}});
    // Written before the test, so an unknown route leaves an empty description and not the one of
    // the previous route. The code stays as typed and the user gets a warning; unlike the two
    // layout exits, this one does not abort.
    descricao->SetAsString(texto.toString());
    if (texto.isNull())
        MessageDlg(QStringLiteral("ATENÇÃO! Rota não localizado, por favor verifique!"), MsgKind::Warning, kOK);
}

void TF_Entidade2_Cliente::DBE_LayoutEtiquetaExit(QObject*)
{
    if (!EmEdicao())
        return;
    auto* edit = qobject_cast<TDBEdit*>(Controle(QStringLiteral("DBE_LayoutEtiqueta")));
    // The typed text is read from the edit and not from the field, so that text which is not a
    // number can still be judged and quoted in the message.
    const QString texto = edit->text().trimmed();
    TField* descricao = Campo("LAYOUT_ETQ_CLIENTE_DESCRICAO");
    if (texto.isEmpty()) {
        descricao->SetAsString(QString());
        return;
    }
    double id = 0;
    const QVariant d = DescricaoLayout(texto, "TAVRO_VEN.LAYOUT_EXP", "DESCRICAO", "ID_LAYOUT_EXP", id);
    // Shared refusal of both checks. Abort comes last because it ends the exit: the lines after a
    // call to recusa count on it not returning, or the description would be written again after
    // being emptied.
    auto recusa = [&](const QString& mensagem) {
        MessageDlg(mensagem, MsgKind::Error, kOK);
        descricao->SetAsString(QString());
        edit->setFocus();
        Abort();
    };
    // Null covers two cases with one message: text that is not a number and a number with no
    // layout. Past this line id holds the number of a registered layout, which the active check
    // needs.
    if (d.isNull())
        recusa(QStringLiteral("Layout (") + texto + QStringLiteral(") inexistente! Por favor, verifique!"));
    if (LayoutExportacaoAtivo(id) == 0)
        recusa(QStringLiteral("O Layout (") + texto + QStringLiteral(") encontra-se inativo! Por favor, verifique! "));
    descricao->SetAsString(d.toString());
}

// Works like the label layout's exit but goes further on a refusal: it also clears the code, so
// that the row does not keep a layout that was turned down.
void TF_Entidade2_Cliente::DBEdit_LayoutExpedicaoExit(QObject*)
{
    if (!EmEdicao())
        return;
    auto* edit = qobject_cast<TDBEdit*>(Controle(QStringLiteral("DBEdit_LayoutExpedicao")));
    TField* codigo = Campo("ID_LAYOUT_ARQUIVO_EXP_REC");
    TField* descricao = Campo("DESCRICAO_LAYOUT");
    const QString texto = edit->text().trimmed();
    if (texto.isEmpty()) {
        descricao->SetAsString(QString());
        return;
    }
    // It must exist.
    double id = 0;
    const QVariant d = DescricaoLayout(texto, "tavro_ven.layout_arquivo_exp_rec", "descricao", "id_layout_arquivo_exp_rec", id);
    // A null result turns into an empty string here, so the emptiness test that follows covers
    // text that is not a number, an unknown number and a layout whose description is empty.
    descricao->SetAsString(d.toString());
    if (d.toString().isEmpty()) {
        edit->setFocus();
        MessageDlg(QStringLiteral("O Layout Arquivo escolhido não existe ou ainda não foi cadastrado!"), MsgKind::Error, kOK);
        // The code is cleared before Abort, since nothing after that call runs.
        codigo->Clear();
        Abort();
    }
    // Active and of the expedition kind.
    const QVariant tipo = entities::PrimeiroValor(
        QStringLiteral(" select 'A' query                         from tavro_ven.layout_arquivo_exp_rec   where "
                       "id_layout_arquivo_exp_rec = :id_layout_parameto     and ativo                     = 0"
                       "                   "
                       " union all                               "
                       " select 'B' query                         from tavro_ven.layout_arquivo_exp_rec   where "
                       "id_layout_arquivo_exp_rec = :id_layout_parameto     and ativo                     = 1"
                       "                       and expedicao                 = 0                   "),
        {{QStringLiteral("id_layout_parameto"), id}});
    // Null means that neither branch matched and the layout is accepted. An inactive layout gives
    // A; an active one with expedicao 0 gives B. The second branch asks for ativo = 1, so a layout
    // that is both inactive and of the wrong kind gives A alone, and the message speaks of the
    // inactive state.
    if (tipo.isNull())
        return;
    edit->setFocus();
    MessageDlg(
        tipo.toString() == QLatin1String("A")
            ? QStringLiteral("O Layout Arquivo escolhido não está Ativo!  Por favor, verifique o Cadastro de Layout Arquivo "
                             "Expedição/Recepção!")
            : QStringLiteral("O Layout Arquivo escolhido não é do Tipo \"Expedição\"!  Por favor, verifique o Cadastro de Layout "
                             "Arquivo Expedição/Recepção!"),
        MsgKind::Error, kOK);
    codigo->Clear();
    // The description was already filled when the layout was found to exist, so this refusal has
    // to empty it as well as the code.
    descricao->SetAsString(QString());
    Abort();
}

// Opens the type registry modally and takes nothing back from it: a type created there still has
// to be typed or searched in the customer's own field.
void TF_Entidade2_Cliente::b_cad_tipo_tabelaClick(QObject*)
{
    // The form is created without an owner, so no parent widget frees it; libera holds it for the
    // length of this call.
    auto* tela = TForm::Create<TF_Tipo_Tabela>(nullptr);
    entities::TLiberaTela libera{tela};
    tela->ShowModal();
}
