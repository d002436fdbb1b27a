<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ChannelNames</name>
    <message>
        <source>CSV 文件 (*.csv);;所有文件 (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道名称.csv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导入通道名称...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出通道名称...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出通道名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出通道名称失败:%1
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导入通道名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导入通道名称失败:%1
%2
通道名称没有改动。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件中的通道名称与现有名称相同,没有需要修改的。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportPreview</name>
    <message>
        <source>导入通道名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QFrame#Panel1 { background-color: rgb(0, 105, 155); }
QLabel { color: white; background: transparent; }
QLabel#SkippedLabel { color: rgb(255, 220, 0); }
QPushButton { color: rgb(242, 242, 242); background-color: rgb(24, 64, 104); border: 1px solid rgb(150, 190, 220); border-radius: 3px; min-width: 83px; min-height: 24px; }
QPushButton:pressed { background-color: rgb(10, 40, 70); }
QPushButton:focus { border: 1px solid rgb(242, 242, 242); }
QTableWidget { gridline-color: rgb(255, 128, 0); }
QHeaderView::section { background-color: rgb(0, 128, 255); color: white; border: 1px solid rgb(255, 128, 0); }
QTableCornerButton::section { background-color: rgb(0, 128, 255); }</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>类别</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>原名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导 入(&amp;O)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取 消(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>以下 %1 个通道不在当前矩阵内,已跳过:%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>、</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件编码(自动识别为 %1):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按 %1 读取,文件不能导入:%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将修改 %1 个通道名称,%2 个名称与文件相同。确定导入吗?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LaunchOptions</name>
    <message>
        <source>矩阵切换器控制面板</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>把通讯记录追加写入文件 FILE。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在 TCP 端口 PORT 上开启远程控制。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>远程控制监听的地址 ADDRESS(默认 127.0.0.1)。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本次运行的界面语言:zh(中文)或 en(English)。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--control: 端口应为 1 到 65535 的数字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--lang: 语言应为 zh 或 en</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinkIndicator</name>
    <message>
        <source>线路已连接</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>线路已断开(设备被拔出或断电),每秒自动重新打开串口</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>串口打不开,每秒自动重试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未设置串口</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>串口未打开</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通讯口:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>断线期间%1条命令未发送,不会补发;最后一条:%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>串口:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NameCsv</name>
    <message>
        <source>第 %1 行:引号不成对,或引号后面还有别的字符</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第 %1 行起:引号没有结束</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第 %1 行:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>应有 3 列(kind,number,name),实有 %1 列</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>类别应为 in 或 out,而不是&quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道号应为正整数,而不是&quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称超过 %1 个字符</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件既不是 UTF-8 也不是 GBK(代码页 936)编码的文本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件不是 UTF-8 编码的文本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件不是 GBK(代码页 936)编码的文本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第 %1 行:%2 %3 在第 %4 行已经出现过</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件中没有通道名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>回车</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>换行</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>制表符</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>空字符</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第 %1 行:名称中有控制字符(%2);通道名称只能是一行文字,不能含换行、制表符等控制字符</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不是普通文件(设备、管道或文件夹),不能导入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件过大,不是通道名称文件</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NameEditor</name>
    <message>
        <source>输入通道号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出通道号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名  称</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PortOpenWarning</name>
    <message>
        <source>当前用户%1无权使用此串口:请将该用户加入此串口设备所属的组,然后重新登录!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前用户%1无权使用此串口,该设备属于%2组:请将该用户加入%2组(sudo usermod -aG %2 %1),然后重新登录!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1(进程号%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此串口正被程序%1占用!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>、</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>对不起,打开串口%1失败!可能此串口不存在或被其它软件占用!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecallProgress</name>
    <message>
        <source>场景调用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QFrame#RecallProgress { background-color: rgb(0, 105, 155); }
QLabel { color: white; }
QPushButton { color: rgb(242, 242, 242); background-color: rgb(24, 64, 104); border: 1px solid rgb(150, 190, 220); border-radius: 3px; padding: 3px 12px; }
QPushButton:pressed { background-color: rgb(10, 40, 70); }
QPushButton:disabled { color: rgb(150, 170, 190); }</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未调用场景</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%v/%m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止(&amp;T)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在调用场景“%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>,%1条路由超出矩阵大小,不发送</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RemoteControl</name>
    <message>
        <source>监听非本机地址时必须设置令牌</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 端口 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>远程控制...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>远程控制:读取设置失败:%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>远程控制:正在监听 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>远程控制无法在 %1 上监听:%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>监听地址无效</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前未开启。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前正在监听 %1,已连接 %2 个客户端。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RemoteDialog</name>
    <message>
        <source>远程控制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QDialog#RemoteDialog { background-color: rgb(0, 105, 155); }
QLabel, QCheckBox { color: white; }
QPushButton { color: rgb(242, 242, 242); background-color: rgb(24, 64, 104); border: 1px solid rgb(150, 190, 220); border-radius: 3px; padding: 3px 12px; }
QPushButton:pressed { background-color: rgb(10, 40, 70); }
QPushButton:focus { border: 1px solid rgb(242, 242, 242); }</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>启用远程控制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>监听地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>127.0.0.1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>端口</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>令牌</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>只监听本机(127.0.0.1)时无需令牌;监听其它地址时,客户端的第一行必须是 AUTH 令牌。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>监听地址无效</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>端口应为 1 到 65535</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>令牌不能包含空格</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>监听非本机地址时必须设置令牌</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Scene</name>
    <message>
        <source>场景名称不能为空!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>场景名称不能超过%1个字符!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>场景名称不能含有控制字符(回车、换行、制表符等)!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>场景名称“%1”重复!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>场景“%1”的间隔必须为0--%2毫秒!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>场景“%1”含有无效的路由!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SceneEditor</name>
    <message>
        <source>场景</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QFrame#Panel1 { background-color: rgb(0, 105, 155); }
QLabel { color: white; }
QPushButton { color: rgb(242, 242, 242); background-color: rgb(24, 64, 104); border: 1px solid rgb(150, 190, 220); border-radius: 3px; padding: 3px 10px; }
QPushButton:pressed { background-color: rgb(10, 40, 70); }
QPushButton:focus { border: 1px solid rgb(242, 242, 242); }
QPushButton:disabled { color: rgb(150, 170, 190); }
QTableWidget { gridline-color: rgb(255, 128, 0); }
QHeaderView::section { background-color: rgb(0, 128, 255); color: white; border: 1px solid rgb(255, 128, 0); padding: 2px; }</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>场景(Ctrl+1至Ctrl+9调用前九个)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建(&amp;N)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>复制(&amp;D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上移</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下移</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>命令间隔</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 毫秒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出通道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输入通道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>方式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>状态</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加路由(&amp;A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加到所有输出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除路由</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>调用场景(&amp;R)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>音视频</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>视频</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>音频</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新场景</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 副本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>超出矩阵大小,不发送</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>所有输出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (超出矩阵)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统提示</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SceneRecall</name>
    <message>
        <source>场景“%1”调用完成,已发送%2条路由</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>场景“%1”已取消,已发送%2条路由</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通讯中断,场景“%1”已停止,已发送%2条路由</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置已更改,端口已重新打开,场景“%1”已停止,已发送%2条路由</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SceneStore</name>
    <message>
        <source>场景已被其他程序或窗口修改,已重新读取,请重新修改!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScenesTool</name>
    <message>
        <source>场景...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Velmora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#Panel2, #Panel2 *, #bsSkinMainMenuBar1, #aaa1, #toolsMenu { font-family: &quot;MS Sans Serif&quot;; font-size: 11px; }
#Panel2 { background-color: rgb(0, 105, 155); }
#Panel2 QLabel { background: transparent; color: white; }
#Panel2 #Label3 { color: red; }
#Panel2 #Image1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(70, 150, 200), stop:0.5 rgb(0, 85, 130), stop:1 rgb(0, 50, 85)); }
#Panel2 QRadioButton { color: white; }
#Panel2 QRadioButton::indicator { width: 11px; height: 11px; border: 1px solid rgb(0, 45, 75); border-radius: 6px; background: white; }
#Panel2 QRadioButton::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 rgb(0, 50, 90), stop:0.5 rgb(0, 50, 90), stop:0.62 white, stop:1 white); }
#Panel2 QPushButton { color: rgb(242, 242, 242); border: 1px solid rgb(0, 45, 75); border-radius: 3px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(60, 150, 205), stop:1 rgb(0, 75, 120)); }
#Panel2 QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(95, 180, 230), stop:1 rgb(15, 100, 150)); }
#Panel2 QPushButton:pressed { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(0, 60, 100), stop:1 rgb(40, 125, 180)); }
#Panel2 #Memo1 { background-color: black; color: white; font-family: &quot;MS Sans Serif&quot;; font-size: 13px; font-weight: bold; }</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>矩阵ID：获取失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输入通道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出通道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>音视频</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>视频</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>音频</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>切  换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>切到所有输出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读回状态</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>32*32</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工具(&amp;T)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基本设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置机器ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输入通道名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出通道名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>矩阵大小:%1*%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议:%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>矩阵ID：%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>基本设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QFrame#Panel1 { background-color: rgb(0, 105, 155); }
QPushButton { color: rgb(242, 242, 242); background-color: rgb(24, 64, 104); border: 1px solid rgb(150, 190, 220); border-radius: 3px; }
QPushButton:pressed { background-color: rgb(10, 40, 70); }
QPushButton:focus { border: 1px solid rgb(242, 242, 242); }</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>串口</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输入数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确 定(&amp;O)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取 消(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>厂商:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>产品:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备:ttyS%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置中保存的串口,当前未找到</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>对不起,输入及输出通道数不能为空!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>对不起,输入及输出通道数必须为1--128!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>ID设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QFrame#Panel1 { background-color: rgb(0, 105, 155); }
QPushButton { color: rgb(242, 242, 242); background-color: rgb(24, 64, 104); border: 1px solid rgb(150, 190, 220); border-radius: 3px; }
QPushButton:pressed { background-color: rgb(10, 40, 70); }
QPushButton:focus { border: 1px solid rgb(242, 242, 242); }</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>矩阵ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>如01</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>color: rgb(255, 0, 0);</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设 置(&amp;O)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取 消(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID号不能为空</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>机器重新上电后才能生效</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>输入通道名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>双击相应的单元格进入编辑状态</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QTableView { gridline-color: rgb(255, 128, 0); color: rgb(0, 0, 0); font-family: &quot;MS Serif&quot;; }
QHeaderView::section { background-color: rgb(0, 128, 255); border: 1px solid rgb(255, 128, 0); color: rgb(255, 255, 255); }
QTableCornerButton::section { background-color: rgb(0, 128, 255); }</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm5</name>
    <message>
        <source>输出通道名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>双击相应的单元格进入编辑状态</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QTableView { gridline-color: rgb(255, 128, 0); }
QHeaderView::section { background-color: rgb(0, 128, 255); border: 1px solid rgb(255, 128, 0); }
QTableCornerButton::section { background-color: rgb(0, 128, 255); }</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrafficEntry</name>
    <message>
        <source>接收缓冲区溢出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据溢出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>奇偶校验错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>帧错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>线路中断</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>线路错误 0x%1%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>、</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>载波检测变化</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>振铃</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>调制解调器状态 %1%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>发送</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未发出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>接收</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>线路</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>挂断</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>串口读写失败,收发已停止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>串口已连接</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>串口连接已断开</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrafficLog</name>
    <message>
        <source>错误:无法打开通讯记录文件 %1:%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通讯记录...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrafficLogWindow</name>
    <message>
        <source>通讯记录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QFrame#Panel1 { background-color: rgb(0, 105, 155); }
QLabel { color: white; background: transparent; }
QPushButton { color: rgb(242, 242, 242); background-color: rgb(24, 64, 104); border: 1px solid rgb(150, 190, 220); border-radius: 3px; padding: 3px 12px; }
QPushButton:pressed, QPushButton:checked { background-color: rgb(10, 40, 70); }
QPushButton:focus { border: 1px solid rgb(242, 242, 242); }</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>清 除(&amp;L)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>暂 停(&amp;P)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>复 制(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保 存(&amp;S)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>方向</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内容</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>十六进制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>继 续(&amp;P)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>共 %1 条</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (已暂停)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存通讯记录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文本文件 (*.txt);;所有文件 (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通讯记录.txt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存通讯记录失败:%1
%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>language::LanguageMenu</name>
    <message>
        <source>界面语言</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>界面语言将在下次启动时改为%1。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
