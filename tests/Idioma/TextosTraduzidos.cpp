/*
 * Reads C++ source text and gathers the strings that can reach the translation calls Traduz and
 * TraduzLinhas, listing each expression it cannot follow. Lexico turns every source into tokens,
 * and Pares links matching brackets. Indexar then records function definitions and call sites by
 * bare name. Executar resolves the first argument of each translation call through Resolver, which
 * follows literals, concatenation, conditionals, brace lists, wrapper calls, variables, parameters
 * through their callers, return values and widget texts, with m_feitos and m_emCurso stopping
 * recursion. The free functions below compare a set of texts with the keys of one section of ini
 * text.
 */
#include "TextosTraduzidos.h"

#include <QHash>

namespace idioma {

namespace {

enum class Tipo { Nome, Texto, Caractere, Numero, Simbolo };

// linha is the 1-based line the token starts on.
struct Token {
    Tipo tipo;
    QString s; ///< name, symbol, or the literal's value
    int linha;
};

struct Arquivo {
    QString nome;
    QList<Token> t;
    QList<int> par; ///< the matching bracket of each bracket, -1 for other tokens
};

// arquivo indexes m_arqs; corpoIni and corpoFim are token indices of the braces, so the body lies
// strictly between them.
struct Funcao {
    int arquivo;
    QString nome;
    QStringList params;
    int corpoIni, corpoFim; ///< the body's braces
};

// Indexes refer to the token list of m_arqs[arquivo].
struct Chamada {
    int arquivo;
    int abre; ///< the "(" after the name
};

// Names followed by "(" that neither call nor define a function.
const QSet<QString> kPalavras = {"if", "for", "while", "switch", "catch", "sizeof", "decltype", "alignof",
                                 "static_assert", "noexcept", "return", "new", "delete", "throw", "case",
                                 "else", "do", "co_return", "emit", "operator", "static_cast", "const_cast"};
// Names before a function's name in a statement that calls it rather than declares it.
const QSet<QString> kAntesDeChamada = {"return", "new", "throw", "case", "else", "co_return", "emit", "delete"};
// Calls that only wrap the text they are given.
const QSet<QString> kEmbrulhos = {"QStringLiteral", "QLatin1String", "QLatin1StringView", "QString", "fromUtf8",
                                  "fromLatin1", "fromLocal8Bit", "QLatin1Char", "QChar", "QStringView"};
// Maps a getter to its setter: a text read through Label1->text() is looked up where setText gives
// Label1 its value.
const QHash<QString, QString> kSetters = {{"text", "setText"},
                                          {"title", "setTitle"},
                                          {"toolTip", "setToolTip"},
                                          {"windowTitle", "setWindowTitle"}};

// Emits names, literals with escapes decoded, numbers and one- or two-character symbols;
// whitespace, comments and preprocessor lines give no tokens. Newlines inside block comments, raw
// strings and continued directives still advance the line count.
QList<Token> Lexico(const QString& s)
{
    QList<Token> out;
    int linha = 1;
    qsizetype i = 0;
    const qsizetype n = s.size();
    bool inicioLinha = true;
    // The merged token keeps the line of the first literal; character literals are never merged.
    const auto texto = [&](const QString& v, bool caractere) {
        // Adjacent string literals are one literal.
        if (!caractere && !out.isEmpty() && out.last().tipo == Tipo::Texto)
            out.last().s += v;
        else
            out.append({caractere ? Tipo::Caractere : Tipo::Texto, v, linha});
    };
    while (i < n) {
        QChar c = s.at(i);
        if (c == QLatin1Char('\n')) {
            ++linha;
            ++i;
            inicioLinha = true;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // A "#" starts a directive only as the first non-space of a line. Backslash-newline
        // continues the directive and still counts the line.
        if (c == QLatin1Char('#') && inicioLinha) {
            while (i < n && s.at(i) != QLatin1Char('\n')) {
                if (s.at(i) == QLatin1Char('\\') && i + 1 < n && s.at(i + 1) == QLatin1Char('\n'))
                    ++linha, ++i;
                ++i;
            }
            continue;
        }
        inicioLinha = false;
        if (s.mid(i, 2) == QLatin1String("//")) {
            while (i < n && s.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (s.mid(i, 2) == QLatin1String("/*")) {
            // An unclosed block comment runs to the end of the input.
            const qsizetype fim = s.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype ate = fim < 0 ? n : fim + 2;
            linha += int(s.mid(i, ate - i).count(QLatin1Char('\n')));
            i = ate;
            continue;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype j = i;
            while (j < n && (s.at(j).isLetterOrNumber() || s.at(j) == QLatin1Char('_')))
                ++j;
            const QString nome = s.mid(i, j - i);
            static const QStringList prefixos = {"u8", "u", "U", "L", "R", "u8R", "uR", "UR", "LR"};
            // A name directly before a quote is a literal prefix only if it is in this list; any
            // other name is emitted as a name and the quote starts a literal on the next pass.
            if (j < n && (s.at(j) == QLatin1Char('"') || s.at(j) == QLatin1Char('\'')) && prefixos.contains(nome)) {
                // For R"xy(a)xy" the text between the quote and "(" builds the closing sequence
                // )xy", and the value is "a". Without that closing sequence the scan stops there
                // and the rest of the input gives no tokens.
                if (nome.endsWith(QLatin1Char('R')) && s.at(j) == QLatin1Char('"')) {
                    const qsizetype abre = s.indexOf(QLatin1Char('('), j);
                    const QString fim = QLatin1Char(')') + s.mid(j + 1, abre - j - 1) + QLatin1Char('"');
                    const qsizetype k = abre < 0 ? -1 : s.indexOf(fim, abre + 1);
                    if (k < 0)
                        break;
                    const QString v = s.mid(abre + 1, k - abre - 1);
                    texto(v, false);
                    linha += int(v.count(QLatin1Char('\n')));
                    i = k + fim.size();
                    continue;
                }
                // Non-raw prefixes are dropped: control falls through to the quote handling below
                // with c set to the quote.
                i = j;
                c = s.at(i);
            } else {
                out.append({Tipo::Nome, nome, linha});
                i = j;
                continue;
            }
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const QChar aspa = c;
            QString v;
            ++i;
            // A literal ends at its quote or at the end of the line; the ++i after the loop steps
            // over whichever stopped it.
            while (i < n && s.at(i) != aspa && s.at(i) != QLatin1Char('\n')) {
                if (s.at(i) != QLatin1Char('\\') || i + 1 >= n) {
                    v += s.at(i++);
                    continue;
                }
                const QChar e = s.at(i + 1);
                i += 2;
                switch (e.unicode()) {
                case 'n': v += QLatin1Char('\n'); break;
                case 'r': v += QLatin1Char('\r'); break;
                case 't': v += QLatin1Char('\t'); break;
                // \x takes every following hex digit, so \x41 becomes the single character with
                // code 0x41.
                case 'x': {
                    qsizetype j = i;
                    while (j < n && isxdigit(s.at(j).unicode()))
                        ++j;
                    v += QChar(s.mid(i, j - i).toUInt(nullptr, 16));
                    i = j;
                    break;
                }
                default:
                    // Octal escapes take up to three digits starting with e, so \101 gives the
                    // character with code 65.
                    if (e >= QLatin1Char('0') && e <= QLatin1Char('7')) {
                        qsizetype j = i - 1;
                        while (j < n && j < i + 2 && s.at(j) >= QLatin1Char('0') && s.at(j) <= QLatin1Char('7'))
                            ++j;
                        v += QChar(s.mid(i - 1, j - i + 1).toUInt(nullptr, 8));
                        i = j;
                    } else {
                        // Any other escaped character stands for itself, which covers \" and \\.
                        v += e;
                    }
                }
            }
            ++i;
            texto(v, aspa == QLatin1Char('\''));
            continue;
        }
        // Letters, dots and digit separators stay in the number, so 0x1Fu, 1.5f and 1'000 are each
        // one token.
        if (c.isDigit()) {
            qsizetype j = i;
            while (j < n && (s.at(j).isLetterOrNumber() || s.at(j) == QLatin1Char('.')
                             || (s.at(j) == QLatin1Char('\'') && j + 1 < n && s.at(j + 1).isLetterOrNumber())))
                ++j;
            out.append({Tipo::Numero, s.mid(i, j - i), linha});
            i = j;
            continue;
        }
        // Only these pairs are merged, so ">>" stays two ">" tokens, which lets Separar close
        // nested template lists one level at a time.
        static const QStringList duplos = {"::", "->", "==", "!=", "<=", ">=", "&&", "||", "+=", "-=",
                                           "*=", "/=", "|=", "&=", "++", "--", "<<"};
        const QString dois = s.mid(i, 2);
        if (duplos.contains(dois)) {
            out.append({Tipo::Simbolo, dois, linha});
            i += 2;
        } else {
            out.append({Tipo::Simbolo, QString(c), linha});
            ++i;
        }
    }
    return out;
}

// One stack serves all bracket kinds, so a closer pairs with the latest opener whatever its kind.
// A closer with an empty stack and an opener never closed both keep -1.
QList<int> Pares(const QList<Token>& t)
{
    QList<int> par(t.size(), -1);
    QList<int> pilha;
    for (int i = 0; i < t.size(); ++i) {
        if (t[i].tipo != Tipo::Simbolo)
            continue;
        const QString& s = t[i].s;
        if (s == QLatin1String("(") || s == QLatin1String("[") || s == QLatin1String("{")) {
            pilha.append(i);
        } else if ((s == QLatin1String(")") || s == QLatin1String("]") || s == QLatin1String("}"))
                   && !pilha.isEmpty()) {
            const int a = pilha.takeLast();
            par[a] = i;
            par[i] = a;
        }
    }
    return par;
}

class Extrator {
public:
    // Every file is tokenised and bracket-paired before indexing, as Indexar relies on the pairs.
    Extrator(const QList<Fonte>& fontes, const QList<Rota>& rotas) : m_rotas(rotas)
    {
        for (const Fonte& f : fontes) {
            Arquivo a{f.nome, Lexico(f.texto), {}};
            a.par = Pares(a.t);
            m_arqs.append(a);
        }
        for (int a = 0; a < m_arqs.size(); ++a)
            Indexar(a);
    }

    // Only the first argument of each translation call is resolved; calls with empty parentheses
    // and empty results are skipped, and failures are sorted for stable output.
    Resultado Executar()
    {
        for (const QString& nome : {QStringLiteral("Traduz"), QStringLiteral("TraduzLinhas")})
            for (const Chamada& c : m_chamadas.value(nome)) {
                const QList<QPair<int, int>> args = Argumentos(c.arquivo, c.abre);
                if (!args.isEmpty())
                    for (const QString& k : Resolver(c.arquivo, args[0].first, args[0].second))
                        if (!k.isEmpty())
                            m_r.textos.insert(k);
            }
        m_r.falhas = QStringList(m_falhas.begin(), m_falhas.end());
        m_r.falhas.sort();
        return m_r;
    }

private:
    const Token& T(int a, int i) const { return m_arqs[a].t[i]; }
    // Bounds-checked, so probing before the first or past the last token just gives false.
    bool E(int a, int i, const char* s) const
    {
        return i >= 0 && i < m_arqs[a].t.size() && T(a, i).tipo == Tipo::Simbolo && T(a, i).s == QLatin1String(s);
    }
    bool Nome(int a, int i) const { return i >= 0 && i < m_arqs[a].t.size() && T(a, i).tipo == Tipo::Nome; }
    int Par(int a, int i) const { return m_arqs[a].par[i]; }

    // True when the token before a name (after its qualification) makes it a declaration.
    bool ContextoDeclaracao(int a, int antes) const
    {
        // With nothing before the name, as at file start, it counts as a declaration.
        if (antes < 0)
            return true;
        const Token& t = T(a, antes);
        // A preceding name is taken as a return type, unless it is a keyword such as return that
        // starts an expression.
        if (t.tipo == Tipo::Nome)
            return !kAntesDeChamada.contains(t.s);
        // These symbols can sit between a type and the declared name: T* f, T& f, T&& f, QList<T>
        // f.
        return t.tipo == Tipo::Simbolo
               && (t.s == QLatin1String("*") || t.s == QLatin1String("&") || t.s == QLatin1String("&&")
                   || t.s == QLatin1String(">"));
    }

    // Walks back over qualifiers, so for A::B::f it returns the index of A; a "~" right before the
    // name is included.
    int InicioQualificado(int a, int nome) const
    {
        int q = nome;
        while (q >= 2 && E(a, q - 1, "::") && Nome(a, q - 2))
            q -= 2;
        if (E(a, q - 1, "~"))
            --q;
        return q;
    }

    // A name before a matched "(" that is no keyword is a definition when a body follows, or
    // otherwise, outside declarations, a call. Prototypes and other declarations without a body
    // are recorded as neither.
    void Indexar(int a)
    {
        const QList<Token>& t = m_arqs[a].t;
        for (int k = 1; k < t.size(); ++k) {
            if (!E(a, k, "(") || !Nome(a, k - 1) || kPalavras.contains(T(a, k - 1).s) || Par(a, k) < 0)
                continue;
            const QString nome = T(a, k - 1).s;
            const int q = InicioQualificado(a, k - 1);
            const bool declaracao = ContextoDeclaracao(a, q - 1);
            // A name that begins a statement can be a definition without a return type, as
            // constructors are.
            const bool inicioComando = q == 0 || E(a, q - 1, ";") || E(a, q - 1, "{") || E(a, q - 1, "}")
                                       || E(a, q - 1, ":");
            int depois = Par(a, k) + 1;
            // Trailing qualifiers are skipped so "f() const {" still finds the body.
            while (Nome(a, depois)
                   && QStringList{"const", "override", "final", "noexcept", "mutable"}.contains(T(a, depois).s))
                ++depois;
            int corpo = -1;
            if ((declaracao || inicioComando) && E(a, depois, "{")) {
                corpo = depois;
            } else if ((inicioComando || q < k - 1) && E(a, depois, ":")) {
                // A constructor's member initialisers, then its body.
                for (int p = depois + 1; p < t.size(); ++p) {
                    if (E(a, p, ";"))
                        break;
                    // Parenthesised and bracketed member initialisers are jumped over whole; a ";"
                    // before any body means this was no constructor definition.
                    if ((E(a, p, "(") || E(a, p, "[")) && Par(a, p) > p) {
                        p = Par(a, p);
                        continue;
                    }
                    // A "{" right after a name is a brace initialiser such as m_x{1}, so the body
                    // is the first "{" that follows something else.
                    if (E(a, p, "{")) {
                        if (Nome(a, p - 1)) {
                            p = Par(a, p);
                            continue;
                        }
                        corpo = p;
                        break;
                    }
                }
            }
            // A parameter's name is its last name token before any "=", so "const QString& s = {}"
            // gives "s", and an unnamed parameter gives an empty name.
            if (corpo >= 0 && Par(a, corpo) > corpo) {
                QStringList params;
                for (const auto& [ini, fim] : Argumentos(a, k)) {
                    QString n;
                    for (int i = ini; i < fim && !E(a, i, "="); ++i)
                        if (Nome(a, i))
                            n = T(a, i).s;
                    params.append(n);
                }
                // The multi-hash keeps overloads and same-named functions from different files
                // side by side.
                m_funcoes.insert(nome, {a, nome, params, corpo, Par(a, corpo)});
                continue;
            }
            // Calls are keyed by bare name, so calls to A::f and B::f share one list.
            if (!declaracao)
                m_chamadas[nome].append({a, k});
        }
    }

    // The comma-separated arguments between the "(" at abre and its ")".
    QList<QPair<int, int>> Argumentos(int a, int abre) const { return Separar(a, abre + 1, Par(a, abre), ","); }

    // Splits [ini, fim) at top-level sep, jumping over matched brackets; a "<" after a name opens
    // an angle level that ">" closes. An empty range gives no parts, otherwise there is one part
    // more than separators, so "a, g(b, c), d" gives three.
    QList<QPair<int, int>> Separar(int a, int ini, int fim, const char* sep) const
    {
        QList<QPair<int, int>> partes;
        if (ini >= fim)
            return partes;
        int comeco = ini;
        int angulos = 0;
        for (int i = ini; i < fim; ++i) {
            if ((E(a, i, "(") || E(a, i, "[") || E(a, i, "{")) && Par(a, i) > i) {
                i = Par(a, i);
                continue;
            }
            if (E(a, i, "<") && Nome(a, i - 1))
                ++angulos;
            else if (E(a, i, ">") && angulos > 0)
                --angulos;
            else if (angulos == 0 && E(a, i, sep)) {
                // A unary "+" is no concatenation.
                if (QLatin1String(sep) == QLatin1String("+") && (i == ini || T(a, i - 1).tipo == Tipo::Simbolo)
                    && !E(a, i - 1, ")") && !E(a, i - 1, "]"))
                    continue;
                // A "+" at the start or after another symbol stays inside the part, but one after
                // ")" or "]" follows an operand and splits.
                partes.append({comeco, i});
                comeco = i + 1;
            }
        }
        partes.append({comeco, fim});
        return partes;
    }

    // Rejoins tokens with no spaces and requotes literals with their decoded values; this is both
    // the key matched against Rota::expressao and the text of failure messages.
    // QStringLiteral("a") + x becomes QStringLiteral("a")+x.
    QString Expressao(int a, int ini, int fim) const
    {
        QString s;
        for (int i = ini; i < fim; ++i) {
            const Token& t = T(a, i);
            if (t.tipo == Tipo::Texto)
                s += QLatin1Char('"') + t.s + QLatin1Char('"');
            else if (t.tipo == Tipo::Caractere)
                s += QLatin1Char('\'') + t.s + QLatin1Char('\'');
            else
                s += t.s;
        }
        return s;
    }

    void Falha(int a, int ini, int fim)
    {
        const int linha = ini < m_arqs[a].t.size() ? T(a, ini).linha : 0;
        m_falhas.insert(QStringLiteral("%1:%2: %3").arg(m_arqs[a].nome).arg(linha).arg(Expressao(a, ini, fim)));
    }

    // Returns the innermost function whose body strictly contains token i: of all enclosing
    // bodies, the one that opens last.
    const Funcao* Envolvente(int a, int i) const
    {
        const Funcao* melhor = nullptr;
        for (const Funcao& f : m_funcoes)
            if (f.arquivo == a && f.corpoIni < i && i < f.corpoFim && (!melhor || f.corpoIni > melhor->corpoIni))
                melhor = &f;
        return melhor;
    }

    // The end of an initialiser starting at ini: the ";" or "," that closes it.
    int FimInicializador(int a, int ini) const
    {
        int i = ini;
        // Matched brackets are jumped over so commas inside calls or braces do not end the
        // initialiser. A bare ")" or "}" also ends it, as at the end of an argument list or brace
        // list. Reaching the end of the file returns the token count.
        for (; i < m_arqs[a].t.size(); ++i) {
            if ((E(a, i, "(") || E(a, i, "[") || E(a, i, "{")) && Par(a, i) > i) {
                i = Par(a, i);
                continue;
            }
            if (E(a, i, ";") || E(a, i, ",") || E(a, i, ")") || E(a, i, "}"))
                break;
        }
        return i;
    }

    // Where name is given a value in [ini, fim) of file a: name [ "[...]" ] "=" initialiser.
    QList<QPair<int, int>> Atribuicoes(int a, const QString& nome, int ini, int fim, bool soDeclaracoes) const
    {
        QList<QPair<int, int>> r;
        for (int i = ini; i < fim; ++i) {
            // Member accesses such as o.nome are a different variable and are skipped.
            if (!Nome(a, i) || T(a, i).s != nome || E(a, i - 1, ".") || E(a, i - 1, "->"))
                continue;
            // For globals only declarations and Class::nome definitions count, so plain
            // assignments to a same-named variable elsewhere are ignored.
            if (soDeclaracoes && !(ContextoDeclaracao(a, i - 1) || E(a, i - 1, "::")))
                continue;
            int j = i + 1;
            if (E(a, j, "[") && Par(a, j) > j)
                j = Par(a, j) + 1;
            // For nome[N] = {...} the index is jumped over, so an array resolves to its whole
            // brace list.
            if (E(a, j, "="))
                r.append({j + 1, FimInicializador(a, j + 1)});
            else if (E(a, j, "{") && Par(a, j) > j && ContextoDeclaracao(a, i - 1))
                r.append({j, Par(a, j) + 1}); // Type name{...}
        }
        return r;
    }

    QSet<QString> Unir(int a, const QList<QPair<int, int>>& faixas)
    {
        QSet<QString> r;
        for (const auto& [ini, fim] : faixas)
            r.unite(Resolver(a, ini, fim));
        return r;
    }

    // Searches assignments inside the enclosing function first, then a parameter of that name,
    // then declarations in all files. A local assignment hides the rest even when it comes after
    // the use. Only a name found nowhere is a failure here; values found but not resolvable fail
    // inside Resolver.
    QSet<QString> Variavel(int a, int uso, const QString& nome, int ini, int fim)
    {
        const Funcao* f = Envolvente(a, uso);
        if (f) {
            const auto locais = Atribuicoes(a, nome, f->corpoIni, f->corpoFim, false);
            if (!locais.isEmpty())
                return Unir(a, locais);
            const int p = int(f->params.indexOf(nome));
            if (p >= 0)
                return Parametro(*f, p);
        }
        QSet<QString> r;
        bool achou = false;
        for (int b = 0; b < m_arqs.size(); ++b) {
            const auto globais = Atribuicoes(b, nome, 0, int(m_arqs[b].t.size()), true);
            achou = achou || !globais.isEmpty();
            r.unite(Unir(b, globais));
        }
        if (!achou)
            Falha(a, ini, fim);
        return r;
    }

    // What the callers of f pass as its parameter p.
    QSet<QString> Parametro(const Funcao& f, int p)
    {
        // The key names the function by file and body start plus the parameter index. A key
        // already in progress returns what m_feitos holds, empty during the first pass, which
        // breaks mutual recursion between callers.
        const QString chave = QStringLiteral("P:%1:%2:%3").arg(f.arquivo).arg(f.corpoIni).arg(p);
        if (m_feitos.contains(chave) || m_emCurso.contains(chave))
            return m_feitos.value(chave);
        m_emCurso.insert(chave);
        QSet<QString> r;
        for (const Chamada& c : m_chamadas.value(f.nome)) {
            const auto args = Argumentos(c.arquivo, c.abre);
            // Calls with too few arguments to reach p are skipped, and so are calls with more
            // arguments than this definition has parameters.
            if (args.size() > p && args.size() <= f.params.size())
                r.unite(Resolver(c.arquivo, args[p].first, args[p].second));
        }
        m_emCurso.remove(chave);
        m_feitos.insert(chave, r);
        return r;
    }

    // What the functions named nome return.
    QSet<QString> Retornos(const QString& nome)
    {
        QSet<QString> r;
        for (const Funcao& f : m_funcoes.values(nome)) {
            // The R: key is marked in progress, so a function that returns its own call adds
            // nothing for that return instead of recursing.
            const QString chave = QStringLiteral("R:%1:%2").arg(f.arquivo).arg(f.corpoIni);
            if (m_feitos.contains(chave) || m_emCurso.contains(chave)) {
                r.unite(m_feitos.value(chave));
                continue;
            }
            m_emCurso.insert(chave);
            QSet<QString> deste;
            // Each return in the body contributes the expression up to the ";" that ends it.
            for (int i = f.corpoIni + 1; i < f.corpoFim; ++i)
                if (Nome(f.arquivo, i) && T(f.arquivo, i).s == QLatin1String("return"))
                    deste.unite(Resolver(f.arquivo, i + 1, FimInicializador(f.arquivo, i + 1)));
            m_emCurso.remove(chave);
            m_feitos.insert(chave, deste);
            r.unite(deste);
        }
        return r;
    }

    // The text a widget was given before it is translated in place: "Label1->text()".
    QSet<QString> TextoDeWidget(int a, int uso, int ini, int fim, const QString& acessor, const QString& objeto)
    {
        QString alvo = objeto;
        // Inside a range-for, alvo becomes the range's name, so "new" and setter calls on that
        // container are searched.
        if (const Funcao* f = Envolvente(a, uso)) {
            // for (QRadioButton* o : Option1): o stands for Option1's items.
            for (int i = f->corpoIni; i + 2 < f->corpoFim; ++i)
                if (Nome(a, i) && T(a, i).s == objeto && E(a, i + 1, ":") && Nome(a, i + 2) && E(a, i + 3, ")"))
                    alvo = T(a, i + 2).s;
        }
        const QString setter = kSetters.value(acessor);
        QSet<QString> r;
        bool achou = false;
        const QList<Token>& t = m_arqs[a].t;
        // The whole file is scanned, not only the enclosing function, for places where the text is
        // set.
        for (int i = 0; i + 1 < t.size(); ++i) {
            // Object "=" new Type(text, ...)
            if (!alvo.isEmpty() && Nome(a, i) && T(a, i).s == alvo && !E(a, i - 1, ".") && !E(a, i - 1, "->")) {
                int j = i + 1;
                if (E(a, j, "[") && Par(a, j) > j)
                    j = Par(a, j) + 1;
                // Only alvo = new Tipo(text, ...) is taken, with the first constructor argument as
                // the text; the toolTip accessor skips this form.
                if (E(a, j, "=") && Nome(a, j + 1) && T(a, j + 1).s == QLatin1String("new") && Nome(a, j + 2)
                    && E(a, j + 3, "(") && acessor != QLatin1String("toolTip")) {
                    const auto args = Argumentos(a, j + 3);
                    if (!args.isEmpty() && args[0].first < args[0].second) {
                        achou = true;
                        r.unite(Resolver(a, args[0].first, args[0].second));
                    }
                }
            }
            // [Object ->] setter(text), other than the translation itself
            if (Nome(a, i) && T(a, i).s == setter && E(a, i + 1, "(")) {
                // With no owner, only bare setter calls or this->setter match. Otherwise the
                // object before "->" or ".", past any [index], must be alvo, so
                // Label1[2]->setText(x) matches Label1.
                const bool comObjeto = E(a, i - 1, "->") || E(a, i - 1, ".");
                int o = i - 2;
                if (comObjeto && E(a, o, "]"))
                    o = Par(a, o) - 1;
                const bool mesmo = alvo.isEmpty()
                                       ? (!comObjeto || (Nome(a, i - 2) && T(a, i - 2).s == QLatin1String("this")))
                                       : (comObjeto && Nome(a, o) && T(a, o).s == alvo);
                const auto args = Argumentos(a, i + 1);
                if (!mesmo || args.size() != 1)
                    continue;
                const int fimArg = args[0].second;
                // A setter whose single argument ends in a call to a Traduz-prefixed function is
                // the translation itself: setText(Traduz(x)) adds nothing.
                const bool traduzido = fimArg - 1 > args[0].first && E(a, fimArg - 1, ")")
                                       && Nome(a, Par(a, fimArg - 1) - 1)
                                       && T(a, Par(a, fimArg - 1) - 1).s.startsWith(QLatin1String("Traduz"));
                if (traduzido)
                    continue;
                achou = true;
                r.unite(Resolver(a, args[0].first, fimArg));
            }
        }
        // Fails only when no constructor or setter supplying the text was found at all.
        if (!achou)
            Falha(a, ini, fim);
        return r;
    }

    // A route sends an expression the resolver cannot follow to a variable in the named file.
    // Every string literal in that variable's initialisers is taken as it stands, without
    // resolving the rest.
    QSet<QString> Rotear(const Rota& rota)
    {
        QSet<QString> r;
        // A route with no variable yields no texts and records no failure.
        if (rota.variavel.isEmpty())
            return r;
        for (int b = 0; b < m_arqs.size(); ++b) {
            if (m_arqs[b].nome != rota.arquivoTextos)
                continue;
            for (const auto& [ini, fim] : Atribuicoes(b, rota.variavel, 0, int(m_arqs[b].t.size()), false))
                for (int i = ini; i < fim; ++i)
                    if (T(b, i).tipo == Tipo::Texto)
                        r.insert(T(b, i).s);
        }
        return r;
    }

    // Concatenates every combination: {"a","b"} then {"1","2"} gives a1, a2, b1, b2. Starting from
    // one empty string, no parts give {""}, and any empty part empties the result.
    QSet<QString> Produto(const QList<QSet<QString>>& partes)
    {
        QSet<QString> r{QString()};
        for (const QSet<QString>& p : partes) {
            QSet<QString> novo;
            for (const QString& a : r)
                for (const QString& b : p)
                    novo.insert(a + b);
            r = novo;
        }
        return r;
    }

    // Every text the expression [ini, fim) of file a can have; what cannot be followed is a failure.
    QSet<QString> Resolver(int a, int ini, int fim)
    {
        // An empty range stands for the empty text, which Executar later drops.
        if (ini >= fim)
            return {QString()};
        QString expr = Expressao(a, ini, fim);
        // Routes match the raw expression text before any outer parentheses are stripped.
        for (const Rota& rota : m_rotas)
            if (rota.arquivo == m_arqs[a].nome && rota.expressao == expr)
                return Rotear(rota);
        // Only parentheses that wrap the whole range and match each other are stripped, so (a)+(b)
        // keeps them.
        while (E(a, ini, "(") && Par(a, ini) == fim - 1) {
            ++ini;
            --fim;
        }
        // c ? x : y
        for (int i = ini; i < fim; ++i) {
            if ((E(a, i, "(") || E(a, i, "[") || E(a, i, "{")) && Par(a, i) > i) {
                i = Par(a, i);
                continue;
            }
            if (!E(a, i, "?"))
                continue;
            // Inner ?: in the middle branch are counted so the matching ":" is found: c ? d ? "x"
            // : "y" : "z" splits at the second ":".
            int aninhados = 0;
            for (int j = i + 1; j < fim; ++j) {
                if ((E(a, j, "(") || E(a, j, "[") || E(a, j, "{")) && Par(a, j) > j) {
                    j = Par(a, j);
                } else if (E(a, j, "?")) {
                    ++aninhados;
                } else if (E(a, j, ":") && aninhados-- == 0) {
                    // Both branches are kept, as either can be taken.
                    return Resolver(a, i + 1, j).unite(Resolver(a, j + 1, fim));
                }
            }
            // A "?" without a matching ":" fails the whole expression.
            Falha(a, ini, fim);
            return {};
        }
        // With no top-level "?", "+" splits the operands, and every combination of their values is
        // concatenated.
        const auto partes = Separar(a, ini, fim, "+");
        if (partes.size() > 1) {
            QList<QSet<QString>> conjuntos;
            for (const auto& [i, f] : partes)
                conjuntos.append(Resolver(a, i, f));
            return Produto(conjuntos);
        }
        if (fim - ini == 1 && (T(a, ini).tipo == Tipo::Texto || T(a, ini).tipo == Tipo::Caractere))
            return {T(a, ini).s};
        // { line, line, ... }
        if (E(a, ini, "{") && Par(a, ini) == fim - 1) {
            QSet<QString> r;
            for (const auto& [i, f] : Separar(a, ini + 1, fim - 1, ","))
                r.unite(Resolver(a, i, f));
            return r;
        }
        // name(...), object.name(...), Type::name(...)
        if (E(a, fim - 1, ")") && Par(a, fim - 1) > ini && Nome(a, Par(a, fim - 1) - 1)) {
            const int abre = Par(a, fim - 1);
            const QString nome = T(a, abre - 1).s;
            const int objeto = abre - 2; // the "." , "->" or "::" before the name, if any
            const auto args = Argumentos(a, abre);
            // QString(...) and QString::fromUtf8(...) pass their argument through, but
            // obj.fromUtf8(...) does not and fails below.
            const bool qualificadoQString =
                objeto - 1 >= ini && E(a, objeto, "::") && T(a, objeto - 1).s == QLatin1String("QString");
            if (kEmbrulhos.contains(nome) && (abre - 1 == ini || qualificadoQString)) {
                // Empty wrappers give the empty text; a wrapper with several arguments falls
                // through to the failure.
                if (args.isEmpty())
                    return {QString()};
                if (args.size() == 1)
                    return Resolver(a, args[0].first, args[0].second);
            } else if (nome == QLatin1String("Traduz") || nome == QLatin1String("TraduzLinhas")) {
                return {}; // a translation already: its text is checked where it is made
            } else if (kSetters.contains(nome) && args.isEmpty()) {
                // Label1->text() searches Label1's setters, while this->text() or bare text()
                // leaves the owner empty.
                QString dono;
                if (objeto >= ini && (E(a, objeto, "->") || E(a, objeto, ".")) && Nome(a, objeto - 1)
                    && T(a, objeto - 1).s != QLatin1String("this"))
                    dono = T(a, objeto - 1).s;
                return TextoDeWidget(a, ini, ini, fim, nome, dono);
            } else if (m_funcoes.contains(nome)) {
                return Retornos(nome);
            }
            Falha(a, ini, fim);
            return {};
        }
        // table[i]
        if (E(a, fim - 1, "]") && Par(a, fim - 1) > ini && Nome(a, Par(a, fim - 1) - 1))
            return Variavel(a, ini, T(a, Par(a, fim - 1) - 1).s, ini, fim);
        // name, this->name, Class::name
        if (Nome(a, fim - 1) && (fim - ini == 1 || E(a, fim - 2, "->") || E(a, fim - 2, ".") || E(a, fim - 2, "::")))
            return Variavel(a, ini, T(a, fim - 1).s, ini, fim);
        // An index expression yields every value of the whole table, and a name or member every
        // value of that variable. Anything else, such as a cast or arithmetic, is a failure.
        Falha(a, ini, fim);
        return {};
    }

    QList<Arquivo> m_arqs;
    QList<Rota> m_rotas;
    // Definitions by bare name; overloads and same-named functions share one key.
    QMultiHash<QString, Funcao> m_funcoes;
    // Call sites by bare name, each pointing at the call's "(".
    QHash<QString, QList<Chamada>> m_chamadas;
    QHash<QString, QSet<QString>> m_feitos; // parameters and return values already followed
    // Keys being followed; meeting one again returns the partial result from m_feitos, which stops
    // cycles.
    QSet<QString> m_emCurso;
    QSet<QString> m_falhas;
    Resultado m_r;
};

} // namespace

// Each call builds a fresh Extrator, so cached results never carry over between calls.
Resultado Extrair(const QList<Fonte>& fontes, const QList<Rota>& rotas)
{
    return Extrator(fontes, rotas).Executar();
}

} // namespace idioma

#include "Ansi.h"
#include "PerfilPrivado.h"

namespace idioma {

// Lists texts for which LerPerfilPrivado yields an empty value in the section, so a key with an
// empty value counts as missing too. The result is sorted.
QStringList SemTraducao(const QSet<QString>& textos, const QByteArray& ini, const QString& secao)
{
    QStringList r;
    for (const QString& t : textos)
        if (LerPerfilPrivado(ini, secao, t, 255).isEmpty())
            r.append(t);
    r.sort();
    return r;
}

// Reads the ini text line by line and follows the current [section], matched to secao regardless
// of case. It lists keys in that section that no text uses. Keys compare trimmed and case-folded,
// so a text "Abrir " matches "abrir=". Output keeps file order and repeats a key that appears
// twice.
QStringList ChavesSobrando(const QSet<QString>& textos, const QByteArray& ini, const QString& secao)
{
    QSet<QString> usadas;
    for (const QString& t : textos)
        usadas.insert(t.trimmed().toCaseFolded());
    QStringList r;
    bool naSecao = false;
    for (const QString& bruta : Ansi::Decodificar(ini).split(QLatin1Char('\n'))) {
        const QString linha = bruta.trimmed();
        if (linha.startsWith(QLatin1Char('['))) {
            // A header with no "]" makes the length -2, and mid then takes the rest of the line.
            const QString nome = linha.mid(1, linha.indexOf(QLatin1Char(']')) - 1).trimmed();
            naSecao = nome.compare(secao, Qt::CaseInsensitive) == 0;
            continue;
        }
        // igual > 0 skips lines without "=" and lines that start with it, so comment lines without
        // "=" are ignored.
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (naSecao && igual > 0 && !usadas.contains(linha.left(igual).trimmed().toCaseFolded()))
            r.append(linha.left(igual).trimmed());
    }
    return r;
}

// Texts that cannot be an ini key once trimmed are listed: empty, holding "=" or a line break,
// starting with "[" or ";", or changed by an Ansi encode and decode round trip. The untrimmed text
// is listed, sorted.
QStringList ChavesImpossiveis(const QSet<QString>& textos)
{
    QStringList r;
    for (const QString& t : textos) {
        const QString k = t.trimmed();
        if (k.isEmpty() || k.contains(QLatin1Char('=')) || k.contains(QLatin1Char('\n'))
            || k.contains(QLatin1Char('\r')) || k.startsWith(QLatin1Char('[')) || k.startsWith(QLatin1Char(';'))
            || Ansi::Decodificar(Ansi::Codificar(k)) != k)
            r.append(t);
    }
    r.sort();
    return r;
}

} // namespace idioma
