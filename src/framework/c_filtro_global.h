#pragma once
// TF_FiltroGlobal: the criterion editor of the generation 2 browse screens. The criterion is
// composed only through the column list and the operator buttons (the text is not typed): column
// names come from the query, every typed value becomes a bound parameter (FILTRO_n), and the text
// shown to the user reads the values in place of their parameters. The ordering is chosen from the
// columns. The dialog wraps the screen's first statement, adds the condition and the ordering and
// checks the result on the database before accepting it.

#include "platform/db/params.h"
#include "platform/ui/forms.h"

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QToolButton;
class TQuery;

// A criterion: the condition as SQL (values as :FILTRO_n), the text the user reads, and the values.
struct TCriterioFiltro {
    QString Sql;
    QString Texto;
    TParams Valores;
    bool operator==(const TCriterioFiltro& o) const { return Sql == o.Sql && Texto == o.Texto; }
};

class TF_FiltroGlobal : public tavro::ui::TForm {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget* owner = nullptr);

    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    TQuery* Query1 = nullptr;
    QListWidget* ListFieldWhere = nullptr;
    QListWidget* ListFieldOrder = nullptr;
    QListWidget* ListFieldOrderSelect = nullptr;
    QPlainTextEdit* MemoWhere = nullptr;  // read-only: shows Criterio().Texto
    QCheckBox* ckDesc = nullptr;
    QToolButton* B_adiciona = nullptr;
    QToolButton* B_Remove = nullptr;
    QToolButton* SpeedButton1 = nullptr;   // "&Limpar"
    QToolButton* SpeedButton2 = nullptr;   // "&Restaurar"
    QToolButton* SpeedButton3 = nullptr;   // "="
    QToolButton* SpeedButton6 = nullptr;   // "<>"
    QToolButton* SpeedButton14 = nullptr;  // "<"
    QToolButton* SpeedButton16 = nullptr;  // ">"
    QToolButton* SpeedButton13 = nullptr;  // "<="
    QToolButton* SpeedButton15 = nullptr;  // ">="
    QToolButton* SpeedButton4 = nullptr;   // "("
    QToolButton* SpeedButton5 = nullptr;   // ")"
    QToolButton* SpeedButton9 = nullptr;   // "E"
    QToolButton* SpeedButton8 = nullptr;   // "OU"
    QToolButton* SpeedButton7 = nullptr;   // "Iniciado por"
    QToolButton* SpeedButton11 = nullptr;  // "Contendo"
    QToolButton* SpeedButton10 = nullptr;  // "Finalizado por"
    QToolButton* SpeedButton12 = nullptr;  // "Período"

    QString SQLCommand;
    QString ResultCommand;
    // The screen query's parameters and the criterion's values, as the last Filtro left them.
    TParams ParametersValues;
    int ParametersCount = 0;
    QString Valor;
    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;

    const TCriterioFiltro& Criterio() const { return m_criterio; }
    void SetCriterio(const TCriterioFiltro& criterio);
    // The chosen ordering as comma text (entries "NAME" or "NAME desc").
    QString OrdemCommaText() const;
    void SetOrdemCommaText(const QString& text);

    // The new statement, or the query's statement when cancelled. Oculto: accepts at once.
    QString Filtro(TQuery& MainTable, bool Oculto);

    // What the buttons append.
    void Expressao(const QString& titulo, const QString& operador);
    void ExpressaoLike(int opcao);

    virtual void B_OKClick(QObject* sender);
    virtual void B_adicionaClick(QObject* sender);
    virtual void B_RemoveClick(QObject* sender);
    virtual void ListFieldWhereDblClick(QObject* sender);
    virtual void ListFieldOrderDblClick(QObject* sender);
    virtual void ListFieldOrderSelectDblClick(QObject* sender);
    virtual void SpeedButton1Click(QObject* sender);
    virtual void SpeedButton2Click(QObject* sender);
    virtual void SpeedButton12Click(QObject* sender);
    virtual void B_CancelaClick(QObject* sender);

private:
    void acrescenta(const QString& sql, const QString& texto);
    // Binds the typed value by the class of the selected column; returns its placeholder.
    QString FormataValor(const QString& valor, QString& texto);
    QString colunaSelecionada() const;
    QString AjustaOrdenacao() const;

    TQuery* MTable = nullptr;
    TCriterioFiltro m_criterio;
    TCriterioFiltro StrWhere;
};
